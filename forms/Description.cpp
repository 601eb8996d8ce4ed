/*
 * Reads typed values from one group of a GLib key file and records every key asked for, so
 * UnreadKeys can later list the keys no reader touched. String is the base reader. Int, Bool,
 * Color and Choice return their fallback when the key is absent and otherwise parse String's text.
 * Any malformed value goes to Fail, which throws EFormError prefixed with the window class and
 * group, so every error says where it came from.
 */
#include "Description.h"

#include <charconv>
#include <map>

#include "Form.h"

ControlDescription::ControlDescription(GKeyFile* file, std::string group, std::string window_class)
    : file_(file), group_(std::move(group)), window_class_(std::move(window_class)) {}

bool ControlDescription::Has(const char* key) const {
  return g_key_file_has_key(file_, group_.c_str(), key, nullptr);
}

// The key is marked read before the presence test, so asking for an optional key clears it from
// UnreadKeys even when it is absent.
std::string ControlDescription::String(const char* key, const std::string& fallback) {
  read_.insert(key);
  if (!Has(key)) return fallback;
  gchar* value = g_key_file_get_string(file_, group_.c_str(), key, nullptr);
  // Fail never returns, so value is non-null from here on.
  if (!value) Fail(std::string("bad text in ") + key);
  std::string result(value);
  g_free(value);
  return result;
}

int ControlDescription::Int(const char* key, int fallback) {
  // The absent case marks the key itself because it returns before String is called.
  if (!Has(key)) {
    read_.insert(key);
    return fallback;
  }
  std::string text = String(key);
  int value = 0;
  // from_chars must consume the whole text. "12px" stops at 'p' and fails, "-5" passes, and "+5",
  // " 5" and values beyond int's range all fail.
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (err != std::errc() || end != text.data() + text.size())
    Fail(std::string("not a whole number: ") + key + "=" + text);
  return value;
}

bool ControlDescription::Bool(const char* key, bool fallback) {
  if (!Has(key)) {
    read_.insert(key);
    return fallback;
  }
  std::string text = String(key);
  // Only the exact lowercase words are accepted: "True" or "1" fail.
  if (text == "true") return true;
  if (text == "false") return false;
  Fail(std::string("not true or false: ") + key + "=" + text);
}

TColor ControlDescription::Color(const char* key, TColor fallback) {
  // Names are matched first and exactly, with case significant. Anything else must be "0x"
  // followed by hex digits, as "0xFF" giving 255.
  static const std::map<std::string, TColor> names = {
      {"clBlack", clBlack},       {"clRed", clRed},
      {"clLime", clLime},         {"clBlue", clBlue},
      {"clWhite", clWhite},       {"clNone", clNone},
      {"clDefault", clDefault},   {"clActiveCaption", clActiveCaption},
      {"clWindow", clWindow},     {"clWindowText", clWindowText},
      {"clActiveBorder", clActiveBorder}, {"clBtnFace", clBtnFace}};
  if (!Has(key)) {
    read_.insert(key);
    return fallback;
  }
  std::string text = String(key);
  if (auto it = names.find(text); it != names.end()) return it->second;
  // rfind at position 0 is a prefix test. An uppercase "0X" does not match, and a bare "0x" leaves
  // an empty range that from_chars rejects.
  if (text.rfind("0x", 0) == 0) {
    TColor value = 0;
    auto [end, err] = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
    if (err == std::errc() && end == text.data() + text.size()) return value;
  }
  Fail(std::string("unknown colour: ") + key + "=" + text);
}

// There is no fallback: an absent key reads as "" and gives an empty list. Empty items are
// dropped, so "fsBold,,fsItalic," gives two items. Spaces are kept, so " fsItalic" stays distinct
// from "fsItalic".
std::vector<std::string> ControlDescription::List(const char* key) {
  std::vector<std::string> items;
  std::string text = String(key);
  size_t start = 0;
  while (start < text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string item = text.substr(start, comma - start);
    if (!item.empty()) items.push_back(item);
    start = comma + 1;
  }
  return items;
}

int ControlDescription::Choice(const char* key, std::initializer_list<const char*> names,
                               int fallback) {
  if (!Has(key)) {
    read_.insert(key);
    return fallback;
  }
  std::string text = String(key);
  // The result is the position in names: with {"poDesigned","poScreenCenter","poDesktopCenter"},
  // the value "poScreenCenter" gives 1.
  int index = 0;
  for (const char* name : names) {
    if (text == name) return index;
    ++index;
  }
  Fail(std::string("unknown value: ") + key + "=" + text);
}

std::vector<std::string> ControlDescription::UnreadKeys() const {
  std::vector<std::string> unread;
  // A missing group gives a null array, which the loop guard handles.
  gchar** keys = g_key_file_get_keys(file_, group_.c_str(), nullptr, nullptr);
  for (gchar** k = keys; k && *k; ++k)
    if (!read_.count(*k)) unread.emplace_back(*k);
  g_strfreev(keys);
  return unread;
}

void ControlDescription::Fail(const std::string& problem) const {
  // The message reads as window class, group, then problem, each joined by ": ".
  throw EFormError(window_class_ + ": " + group_ + ": " + problem);
}
