// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes written at the end and read from the front: numbers in 7 bits a byte (small ones take
// one), texts as their size and bytes. The undo history keeps what a change did on tapes, so a
// row of a sweep costs a few bytes instead of a string's 32. A tape grows in pieces that double
// up to a megabyte: a one-name tape stays small, a vector that doubles would hold up to three
// times the bytes at the moment it grows, and pieces of a megabyte go back to the system as soon
// as a tape ends, where small blocks would stay with the allocator.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

class ByteTape {
 public:
  void PutByte(std::uint8_t byte);
  void PutNumber(std::uint64_t number);
  void PutText(std::string_view text);
  // Bytes written.
  std::size_t Size() const { return size_; }

  // Reads a tape from its front, in the order it was written.
  class Reader {
   public:
    explicit Reader(const ByteTape& tape) : tape_(tape) {}
    bool Done() const { return read_ == tape_.size_; }
    std::uint8_t Byte();
    std::uint64_t Number();
    // Appends the next text to out.
    void TextInto(std::string& out);

   private:
    const ByteTape& tape_;
    std::size_t piece_ = 0, at_ = 0;  // the next byte: at_ in pieces_[piece_]
    std::size_t read_ = 0;
  };

 private:
  // The last piece, a new one begun when it is full.
  std::string& Room();

  std::vector<std::string> pieces_;
  std::size_t size_ = 0;
};

}  // namespace varnel
