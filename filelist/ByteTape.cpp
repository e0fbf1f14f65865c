#include "filelist/ByteTape.h"

namespace varnel {

void ByteTape::PutNumber(std::uint64_t number) {
  while (number >= 0x80) {
    PutByte(static_cast<std::uint8_t>(number | 0x80));
    number >>= 7;
  }
  PutByte(static_cast<std::uint8_t>(number));
}

void ByteTape::PutText(std::string_view text) {
  PutNumber(text.size());
  bytes_.insert(bytes_.end(), text.begin(), text.end());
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
  const std::size_t size = Number();
  const auto from = bytes_.begin() + static_cast<std::ptrdiff_t>(at_);
  out.append(from, from + static_cast<std::ptrdiff_t>(size));
  at_ += size;
}

}  // namespace varnel
