#pragma once
// Little-endian fields of the binary formats workbooks come in (zip, compound files, BIFF), read
// a byte at a time so that they mean the same on any host. The caller has checked the bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

inline uint16_t LittleEndian16(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

inline uint32_t LittleEndian32(std::string_view bytes, size_t at) {
  return static_cast<uint32_t>(LittleEndian16(bytes, at)) | static_cast<uint32_t>(LittleEndian16(bytes, at + 2)) << 16;
}
