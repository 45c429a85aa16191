#pragma once
// Fixed-layout fields read from the front of a fuzzer's input, so that
// seed files can be written by hand. Past the end every field reads 0.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mirvalo::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  template <typename T>
  T Take() {
    unsigned char bytes[sizeof(T)] = {};
    const std::size_t n = size_ - at_ < sizeof(T) ? size_ - at_ : sizeof(T);
    if (n > 0) std::memcpy(bytes, data_ + at_, n);
    at_ += n;
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Stops the run the way a sanitizer would, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const char* what);

}  // namespace mirvalo::fuzz
