#pragma once
// 32-bit numbers kept in as few bytes each as the largest of them needs: one, two or four. They
// are counted from UINT32_MAX, so that -1 (true) and UINT32_MAX (what marks a Null) take one
// byte, like the small numbers, flags and text numbers that most columns hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ado::detail {

class NarrowNumbers {
 public:
  std::uint32_t operator[](std::size_t i) const {
    return width_ == 1 ? Value(u8_[i]) : width_ == 2 ? Value(u16_[i]) : Value(u32_[i]);
  }
  std::size_t size() const { return size_; }
  unsigned width() const { return width_; }

  void reserve(std::size_t n) {
    reserved_ = n;
    if (width_ == 1) u8_.reserve(n);
    if (width_ == 2) u16_.reserve(n);
    if (width_ == 4) u32_.reserve(n);
  }

  void push_back(std::uint32_t value) {
    const std::uint32_t code = Code(value);
    if (code > 0xFFFF) Widen(4);
    else if (code > 0xFF && width_ == 1) Widen(2);
    if (width_ == 1) u8_.push_back(static_cast<std::uint8_t>(code));
    if (width_ == 2) u16_.push_back(static_cast<std::uint16_t>(code));
    if (width_ == 4) u32_.push_back(code);
    ++size_;
  }

  friend bool operator==(const NarrowNumbers& a, const NarrowNumbers& b) {
    if (a.size_ != b.size_) return false;
    for (std::size_t i = 0; i < a.size_; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  // Every number so far becomes `value`.
  void Fill(std::uint32_t value) {
    const std::size_t n = size_, reserved = reserved_;
    *this = NarrowNumbers();
    reserve(reserved);
    for (std::size_t i = 0; i < n; ++i) push_back(value);
  }

 private:
  static std::uint32_t Code(std::uint32_t value) { return value + 1; }
  static std::uint32_t Value(std::uint32_t code) { return code - 1; }

  template <typename Wide, typename Narrow>
  static void Copy(std::vector<Wide>& to, std::vector<Narrow>& from, std::size_t reserved) {
    to.reserve(std::max(reserved, from.size()));
    to.assign(from.begin(), from.end());
    from = std::vector<Narrow>();
  }
  void Widen(unsigned width) {
    if (width <= width_) return;
    if (width == 2) Copy(u16_, u8_, reserved_);
    if (width == 4 && width_ == 1) Copy(u32_, u8_, reserved_);
    if (width == 4 && width_ == 2) Copy(u32_, u16_, reserved_);
    width_ = width;
  }

  unsigned width_ = 1;
  std::size_t size_ = 0;
  std::size_t reserved_ = 0;
  std::vector<std::uint8_t> u8_;
  std::vector<std::uint16_t> u16_;
  std::vector<std::uint32_t> u32_;
};

}  // namespace ado::detail
