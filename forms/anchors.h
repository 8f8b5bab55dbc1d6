#pragma once
// Which sides of its form a control keeps its distance to when the form is resized.

#include <cstdint>
#include <initializer_list>

enum TAnchorKind { akLeft, akTop, akRight, akBottom };

class TAnchors {
 public:
  TAnchors() = default;
  TAnchors(std::initializer_list<TAnchorKind> kinds) {
    for (TAnchorKind kind : kinds) Include(kind);
  }
  bool Contains(TAnchorKind kind) const { return (bits_ >> kind) & 1u; }
  void Include(TAnchorKind kind) { bits_ |= static_cast<std::uint8_t>(1u << kind); }
  friend bool operator==(const TAnchors&, const TAnchors&) = default;

 private:
  std::uint8_t bits_ = 0;
};
