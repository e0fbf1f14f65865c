#pragma once
// Bytes written at the end and read from the front: numbers in 7 bits a byte (small ones take
// one), texts as their size and bytes. The undo history keeps what a change did on tapes, so a
// row of a sweep costs a few bytes instead of a string's 32. It grows a block at a time: a
// vector that doubles would hold up to three times the bytes at the moment it grows.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace varnel {

class ByteTape {
 public:
  void PutByte(std::uint8_t byte) { bytes_.push_back(static_cast<char>(byte)); }
  void PutNumber(std::uint64_t number);
  void PutText(std::string_view text);
  // Bytes written.
  std::size_t Size() const { return bytes_.size(); }

  // Reads a tape from its front, in the order it was written.
  class Reader {
   public:
    explicit Reader(const ByteTape& tape) : bytes_(tape.bytes_) {}
    bool Done() const { return at_ == bytes_.size(); }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(bytes_[at_++]); }
    std::uint64_t Number();
    // Appends the next text to out.
    void TextInto(std::string& out);

   private:
    const std::deque<char>& bytes_;
    std::size_t at_ = 0;
  };

 private:
  std::deque<char> bytes_;
};

}  // namespace varnel
