#include "CodePage.h"

namespace varnel {

CodePage HostCodePage() { return CodePage::Utf8; }

bool IsLeadByte(CodePage cp, unsigned char b) {
  switch (cp) {
    case CodePage::Cp949:
      return b >= 0x81 && b <= 0xFE;
    case CodePage::Utf8:
      return false;
  }
  return false;
}

std::size_t FindLastSeparator(std::string_view text, std::string_view separators, CodePage cp) {
  // Only a forward walk knows which bytes are second bytes of a character.
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsLeadByte(cp, static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    if (separators.find(text[i]) != std::string_view::npos) last = i;
  }
  return last;
}

}  // namespace varnel
