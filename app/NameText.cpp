// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NameText.h"

namespace varnel {

namespace {

constexpr char32_t kReservedBase = 0xF700;  // byte b stands as U+F700 + b, b from 0x80
constexpr char32_t kReservedFirst = kReservedBase + 0x80, kReservedLast = kReservedBase + 0xFF;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of the valid UTF-8 character at name[at], and its length; length 0 when the
// bytes there are no valid character (cut short, overlong, a surrogate, beyond U+10FFFF).
std::pair<char32_t, std::size_t> CharacterAt(std::string_view name, std::size_t at) {
  const auto lead = static_cast<unsigned char>(name[at]);
  std::size_t length;
  char32_t point, least;
  if (lead < 0x80) return {lead, 1};
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, point = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, point = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, point = lead & 0x07, least = 0x10000;
  } else {
    return {0, 0};
  }
  if (name.size() - at < length) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(name[at + i]);
    if (!IsContinuation(byte)) return {0, 0};
    point = point << 6 | (byte & 0x3F);
  }
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return {0, 0};
  return {point, length};
}

// Decodes name, handing every byte that is not taken as text to escaped.
template <class Escape>
QString Decode(std::string_view name, Escape escaped) {
  QString text;
  text.reserve(static_cast<qsizetype>(name.size()));
  for (std::size_t at = 0; at < name.size();) {
    const auto [point, length] = CharacterAt(name, at);
    if (length == 0 || (point >= kReservedFirst && point <= kReservedLast)) {
      escaped(text, static_cast<unsigned char>(name[at]));
      ++at;
      continue;
    }
    const char32_t character[] = {point};
    text += QString::fromUcs4(character, 1);
    at += length;
  }
  return text;
}

}  // namespace

QString NameToText(std::string_view name) {
  return Decode(name, [](QString& text, unsigned char byte) {
    text += QChar(static_cast<char16_t>(kReservedBase + byte));
  });
}

QString NameToDisplay(std::string_view name) {
  return Decode(name, [](QString& text, unsigned char byte) {
    text += QStringLiteral("\\x") + QString::number(byte, 16).toUpper();  // always two digits
  });
}

std::string TextToName(const QString& text) {
  std::string name;
  name.reserve(static_cast<std::size_t>(text.size()));
  qsizetype runStart = 0;
  // Runs of ordinary text go through Qt's encoder; reserved code points end a run.
  const auto flush = [&](qsizetype end) {
    name += QStringView(text).sliced(runStart, end - runStart).toUtf8().toStdString();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit < kReservedFirst || unit > kReservedLast) continue;
    flush(i);
    name += static_cast<char>(unit - kReservedBase);
    runStart = i + 1;
  }
  flush(text.size());
  return name;
}

}  // namespace varnel
