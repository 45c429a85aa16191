// Draws the application icon and writes it as an .ico file: one 32 x 32
// image, 24 bits per pixel, with an all-zero mask (no transparent pixel).
// On a white ground eight coloured bars stand like a star around the
// centre, a dark hand points to 12, a light one to 3, and a small magenta
// hub covers their root.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kSize = 32;

struct Rgb {
  std::uint8_t r, g, b;
};

using Image = std::array<std::array<Rgb, kSize>, kSize>;  // [y][x], top row first

// Distance from point p to the segment a-b.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double cx = ax + t * dx - px, cy = ay + t * dy - py;
  return std::sqrt(cx * cx + cy * cy);
}

void Stroke(Image& image, double ax, double ay, double bx, double by, double halfWidth, Rgb c) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (DistanceToSegment(x + 0.5, y + 0.5, ax, ay, bx, by) <= halfWidth) image[y][x] = c;
    }
  }
}

Image Draw() {
  Image image;
  for (auto& row : image) row.fill(Rgb{0xFF, 0xFF, 0xFF});

  // Clockwise from the top.
  constexpr Rgb kBars[8] = {
      {0x00, 0x00, 0xFF},  // blue
      {0x00, 0x60, 0x60},  // dark teal
      {0x00, 0xA0, 0x00},  // green
      {0x00, 0xFF, 0x00},  // bright green
      {0x00, 0x50, 0x00},  // dark green
      {0x80, 0x00, 0x00},  // dark red
      {0xFF, 0x00, 0x00},  // red
      {0xFF, 0x00, 0xFF},  // magenta
  };
  constexpr double kCentre = kSize / 2.0;
  constexpr double kPi = 3.14159265358979323846;
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;  // clockwise from 12 o'clock, y downward
    const double sx = std::sin(a), sy = -std::cos(a);
    Stroke(image, kCentre + 10 * sx, kCentre + 10 * sy, kCentre + 14.5 * sx, kCentre + 14.5 * sy,
           1.6, kBars[i]);
  }

  Stroke(image, kCentre, kCentre, kCentre, kCentre - 9, 1.0, Rgb{0x20, 0x20, 0x20});  // to 12
  Stroke(image, kCentre, kCentre, kCentre + 7, kCentre, 1.0, Rgb{0x90, 0xB0, 0xD0});  // to 3
  Stroke(image, kCentre, kCentre, kCentre, kCentre, 1.6, Rgb{0xFF, 0x00, 0xFF});       // hub
  return image;
}

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::vector<std::uint8_t> Encode(const Image& image) {
  constexpr std::uint32_t kRowBytes = kSize * 3;          // already a multiple of 4
  constexpr std::uint32_t kMaskRowBytes = kSize / 8;      // 4: also aligned
  constexpr std::uint32_t kColourBytes = kRowBytes * kSize;
  constexpr std::uint32_t kMaskBytes = kMaskRowBytes * kSize;
  constexpr std::uint32_t kHeaderBytes = 40;
  constexpr std::uint32_t kImageBytes = kHeaderBytes + kColourBytes + kMaskBytes;
  constexpr std::uint32_t kDirectoryBytes = 6 + 16;

  std::vector<std::uint8_t> out;
  // Icon directory: reserved, type 1 (icon), one image.
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  // Its entry: 32 x 32, no palette, 1 plane, 24 bits.
  out.push_back(kSize);
  out.push_back(kSize);
  out.push_back(0);
  out.push_back(0);
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, kImageBytes);
  Put32(out, kDirectoryBytes);
  // The image's bitmap header: height counts colour rows and mask rows.
  Put32(out, kHeaderBytes);
  Put32(out, kSize);
  Put32(out, kSize * 2);
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);  // uncompressed
  Put32(out, kColourBytes + kMaskBytes);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  // Colour rows, bottom row first, blue green red.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; ++x) {
      out.push_back(image[y][x].b);
      out.push_back(image[y][x].g);
      out.push_back(image[y][x].r);
    }
  }
  // The mask: every pixel opaque.
  out.insert(out.end(), kMaskBytes, 0);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUTPUT.ico\n");
    return 2;
  }
  const std::vector<std::uint8_t> bytes = Encode(Draw());
  std::ofstream file(argv[1], std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
