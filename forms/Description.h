#pragma once
// One group of a stored window description, with typed reads. Every key read is marked, so
// the builder can reject keys that nothing understood.
#include <glib.h>

#include <set>
#include <string>
#include <vector>

#include "Color.h"

class ControlDescription {
public:
  ControlDescription(GKeyFile* file, std::string group, std::string window_class);

  const std::string& Name() const { return group_; }
  bool Has(const char* key) const;
  std::string String(const char* key, const std::string& fallback = "");
  int Int(const char* key, int fallback);
  bool Bool(const char* key, bool fallback);
  TColor Color(const char* key, TColor fallback);
  // A comma-separated set such as "fsBold,fsItalic".
  std::vector<std::string> List(const char* key);
  // Reads a key whose value is one of the given names; returns its index.
  int Choice(const char* key, std::initializer_list<const char*> names, int fallback);

  std::vector<std::string> UnreadKeys() const;
  [[noreturn]] void Fail(const std::string& problem) const;

private:
  GKeyFile* file_;
  std::string group_;
  std::string window_class_;
  std::set<std::string> read_;
};
