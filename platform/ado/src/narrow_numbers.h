#pragma once
// 32-bit numbers kept in as few bytes each as the largest of them needs: one, two or four. They
// are counted from UINT32_MAX, so that -1 (true) and UINT32_MAX (what marks a Null) take one
// byte, like the small numbers, flags and text numbers that most columns hold. Once sealed, they
// are read from blocks kept on disk.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "sealed_blocks.h"

namespace ado::detail {

class NarrowNumbers {
 public:
  std::uint32_t operator[](std::size_t i) const {
    if (sealed_) return Value(SealedCode(i));
    return width_ == 1 ? Value(u8_[i]) : width_ == 2 ? Value(u16_[i]) : Value(u32_[i]);
  }
  std::size_t size() const { return size_; }

  // `values` kept as they are where they need four bytes each, else narrowed.
  static NarrowNumbers Of(std::vector<std::uint32_t> values) {
    NarrowNumbers numbers;
    if (std::none_of(values.begin(), values.end(), [](std::uint32_t v) { return Code(v) > 0xFFFF; })) {
      numbers.reserve(values.size());
      for (const std::uint32_t v : values) numbers.push_back(v);
      return numbers;
    }
    for (std::uint32_t& v : values) v = Code(v);
    numbers.width_ = 4;
    numbers.size_ = numbers.reserved_ = values.size();
    numbers.u32_ = std::move(values);
    return numbers;
  }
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

  // Moves the numbers to `blocks` (which must outlive them); where they could not all be written,
  // they stay in memory. Nothing can be added after.
  void Seal(SealedBlocks& blocks) {
    if (sealed_ || size_ == 0) return;
    const unsigned char* bytes = width_ == 1   ? u8_.data()
                                 : width_ == 2 ? reinterpret_cast<const unsigned char*>(u16_.data())
                                               : reinterpret_cast<const unsigned char*>(u32_.data());
    const std::optional<std::uint32_t> first = blocks.Append(bytes, size_ * width_);
    if (!first) return;
    first_block_ = *first;
    sealed_ = &blocks;
    u8_ = std::vector<std::uint8_t>();
    u16_ = std::vector<std::uint16_t>();
    u32_ = std::vector<std::uint32_t>();
  }
  bool sealed() const { return sealed_ != nullptr; }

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

  std::uint32_t SealedCode(std::size_t i) const {
    const std::size_t at = i * width_;
    const unsigned char* b = sealed_->Block(first_block_ + static_cast<std::uint32_t>(at / SealedBlocks::kBlockSize)) +
                             at % SealedBlocks::kBlockSize;
    if (width_ == 1) return *b;
    if (width_ == 2) {
      std::uint16_t code;
      std::memcpy(&code, b, sizeof code);
      return code;
    }
    std::uint32_t code;
    std::memcpy(&code, b, sizeof code);
    return code;
  }

  const SealedBlocks* sealed_ = nullptr;
  std::uint32_t first_block_ = 0;
  unsigned width_ = 1;
  std::size_t size_ = 0;
  std::size_t reserved_ = 0;
  std::vector<std::uint8_t> u8_;
  std::vector<std::uint16_t> u16_;
  std::vector<std::uint32_t> u32_;
};

}  // namespace ado::detail
