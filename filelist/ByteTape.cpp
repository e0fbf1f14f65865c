// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/ByteTape.h"

#include <algorithm>

namespace varnel {

namespace {

constexpr std::size_t kFirstPiece = 64;
constexpr std::size_t kLargestPiece = std::size_t{1} << 20;

}  // namespace

std::string& ByteTape::Room() {
  if (pieces_.empty() || pieces_.back().size() == pieces_.back().capacity()) {
    // Each new piece reserves twice the capacity of the last one, from 64 bytes up to 1 MiB: 64,
    // 128, 256 and so on, then 2^20 for every piece after that.
    const std::size_t bytes =
        pieces_.empty() ? kFirstPiece : std::min(2 * pieces_.back().capacity(), kLargestPiece);
    pieces_.emplace_back().reserve(bytes);
  }
  return pieces_.back();
}

void ByteTape::PutByte(std::uint8_t byte) {
  Room().push_back(static_cast<char>(byte));
  ++size_;
}

void ByteTape::PutNumber(std::uint64_t number) {
  // Low 7 bits first, with the high bit set on every byte but the last; 300 is written as 0xAC
  // then 0x02, and Number reads it back as 0x2C + (2 << 7).
  while (number >= 0x80) {
    PutByte(static_cast<std::uint8_t>(number | 0x80));
    number >>= 7;
  }
  PutByte(static_cast<std::uint8_t>(number));
}

void ByteTape::PutText(std::string_view text) {
  PutNumber(text.size());
  // Counted here in one go because the loop below appends straight into pieces rather than through
  // PutByte.
  size_ += text.size();
  while (!text.empty()) {
    std::string& piece = Room();
    const std::size_t part = std::min(text.size(), piece.capacity() - piece.size());
    piece.append(text.substr(0, part));
    text.remove_prefix(part);
  }
}

std::uint8_t ByteTape::Reader::Byte() {
  if (at_ == tape_.pieces_[piece_].size()) {
    ++piece_;
    at_ = 0;
  }
  ++read_;
  return static_cast<std::uint8_t>(tape_.pieces_[piece_][at_++]);
}

std::uint64_t ByteTape::Reader::Number() {
  std::uint64_t number = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t byte = Byte();
    number |= std::uint64_t{byte & 0x7Fu} << shift;
    if (byte < 0x80) return number;
  }
}

void ByteTape::Reader::TextInto(std::string& out) {
  std::size_t left = Number();
  // Counted in full up front, matching PutText, so Done compares equal once the text is read.
  read_ += left;
  while (left > 0) {
    // Steps to the next piece only when more bytes are needed, as Byte does, so a text may
    // continue across pieces.
    if (at_ == tape_.pieces_[piece_].size()) {
      ++piece_;
      at_ = 0;
    }
    const std::string& piece = tape_.pieces_[piece_];
    const std::size_t part = std::min(left, piece.size() - at_);
    out.append(piece, at_, part);
    at_ += part;
    left -= part;
  }
}

}  // namespace varnel
