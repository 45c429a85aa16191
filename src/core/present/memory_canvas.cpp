#include "memory_canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>

#include "held_drawing.h"
#include "recent_cache.h"
#include "remembered_line.h"
#include "shape_pixels.h"
#include "tile_damage.h"

namespace mirvalo {

namespace {

// What kind of operation marked a tile, as the first value of its sum.
enum : std::uint64_t { kWritePixel = 1, kFillRect, kLine, kAntiAliasedLine, kText, kEllipse };

std::uint64_t Bits(int v) { return static_cast<std::uint32_t>(v); }
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// A shape's pixels in both colours, kept together: what is held for
// drawing shares them, so that they outlive the cache forgetting them.
struct TracedShape {
  ShapePixels pen;
  ShapePixels brush;
};

struct TextCellKey {
  std::string font;
  int height = 0;
  bool bold = false;
  TColor ink = 0;
  TColor brush = 0;
  std::string text;
  bool operator==(const TextCellKey&) const = default;
};

struct TextCellKeyHash {
  std::size_t operator()(const TextCellKey& k) const {
    const std::hash<std::string> hash;
    std::size_t h = hash(k.text) * 31 + hash(k.font);
    for (const std::uint64_t v : {Bits(k.height), std::uint64_t{k.bold}, std::uint64_t{k.ink}, std::uint64_t{k.brush}})
      h = (h ^ v) * 1099511628211ull;
    return h;
  }
};

struct KeptCell {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::shared_ptr<const std::vector<std::uint32_t>> pixels;
};

}  // namespace

struct MemoryCanvas::Machinery {
  TileDamage damage;
  HeldDrawing held;
  // A minute of ticks draws about 140 shapes: the marks, the second
  // hand's sixty places, the hub and the hands of the moment. Room for
  // many more would keep hands of times long gone, a few kilobytes each,
  // which the wheel piles up by the hundred while the user plays with it.
  // A shape the library must draw itself is kept as none.
  RecentCache<PenShape, std::shared_ptr<const TracedShape>, PenShapeHash> shapes{256};
  // The sixty minute marks and the second hand's sixty places.
  RememberedLines lines{160};
  // A clock writes 24 texts in two fonts and one set of colours; a text
  // that cannot be copied is kept as such, so that it is not tried again.
  RecentCache<TextCellKey, std::optional<KeptCell>, TextCellKeyHash> cells{128};
};

MemoryCanvas::MemoryCanvas() : machinery_(std::make_unique<Machinery>()) {}

MemoryCanvas::~MemoryCanvas() = default;

int MemoryCanvas::ShapeStyle(const PenShape&) { return 0; }
void MemoryCanvas::FontChanged() {}
void MemoryCanvas::FinishLibraryDrawing() {}
void MemoryCanvas::PixelsChanged() {}

void MemoryCanvas::Resize(int width, int height) {
  // What is held points into the image about to go.
  machinery_->held.Attach(nullptr, 0, 0, 0, nullptr);
  try {
    NewImage(std::max(width, 0), std::max(height, 0));
  } catch (...) {
    ImageReplaced();
    throw;
  }
  ImageReplaced();
}

void MemoryCanvas::ImageReplaced() {
  const PixelImage image = Image();
  pixels_ = image.pixels;
  stride_ = image.stride;
  width_ = std::max(image.width, 0);
  height_ = std::max(image.height, 0);
  libraryDrew_ = false;
  memoryWritten_ = false;
  Machinery& m = *machinery_;
  m.damage.Resize(width_, height_);
  m.held.Attach(pixels_, stride_, width_, height_, &m.damage);
  // Which pixels a shape covers may depend on the image's size.
  m.shapes.Clear();
  m.lines.Clear();
}

void MemoryCanvas::ImageMoved() {
  const PixelImage image = Image();
  pixels_ = image.pixels;
  stride_ = image.stride;
  machinery_->held.Move(pixels_, stride_);
}

TileDamage& MemoryCanvas::Damage() { return machinery_->damage; }
void MemoryCanvas::MarkHeld() { machinery_->held.MarkHeld(); }
void MemoryCanvas::DropHeld() { machinery_->held.Drop(); }

void MemoryCanvas::DrawHeld(const TileMask& tiles) {
  ToMemory(true);
  machinery_->held.DrawOn(tiles);
}

PixelView MemoryCanvas::Pixels() {
  ToMemory(true);
  machinery_->held.DrawAll();
  return {pixels_, stride_, width_, height_};
}

void MemoryCanvas::ToMemory(bool writing) {
  if (libraryDrew_) {
    FinishLibraryDrawing();
    libraryDrew_ = false;
  }
  if (writing) BeforeWriting();
  memoryWritten_ = memoryWritten_ || writing;
}

void MemoryCanvas::ToLibrary(bool drawing) {
  ToMemory(true);
  if (drawing)
    machinery_->held.DrawAllBeforeOtherDrawing();
  else
    machinery_->held.DrawAll();
  if (memoryWritten_) {
    PixelsChanged();
    memoryWritten_ = false;
  }
  libraryDrew_ = true;
}

void MemoryCanvas::ReadyForLibraryRead() { ToLibrary(false); }

TColor MemoryCanvas::ReadPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kOutsidePixel;
  // What is held may land on it.
  ToMemory(true);
  machinery_->held.DrawAll();
  return ColorOfPixel(pixels_[static_cast<std::ptrdiff_t>(y) * stride_ + x]);
}

void MemoryCanvas::WritePixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const TileDamage::Operation operation(machinery_->damage,
                                        TileDamage::Sum({kWritePixel, Bits(x), Bits(y), color}));
  ToMemory(true);
  machinery_->held.FillBox(x, y, x + 1LL, y + 1LL, PixelOf(color));
}

void MemoryCanvas::SetFont(const FontSpec& font) {
  if (font == font_) return;
  font_ = font;
  FontChanged();
}

void MemoryCanvas::FillRect(int x1, int y1, int x2, int y2) {
  const TileDamage::Operation operation(
      machinery_->damage, TileDamage::Sum({kFillRect, Bits(x1), Bits(y1), Bits(x2), Bits(y2), brushColor_}));
  ToMemory(true);
  machinery_->held.FillBox(x1, y1, x2, y2, PixelOf(brushColor_));
}

void MemoryCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void MemoryCanvas::LineTo(int x, int y) {
  const PenShape line{PenShape::Kind::kLine, penX_, penY_, x, y, penWidth_, 0};
  penX_ = x;
  penY_ = y;
  const TileDamage::Operation operation(
      machinery_->damage, TileDamage::Sum({kLine, Bits(line.x0), Bits(line.y0), Bits(line.x1), Bits(line.y1),
                                           Bits(line.width), penColor_}));
  Draw(line);
}

void MemoryCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const TileDamage::Operation operation(
      machinery_->damage, TileDamage::Sum({kEllipse, Bits(x1), Bits(y1), Bits(x2), Bits(y2), Bits(penWidth_),
                                           penColor_, brushColor_}));
  Draw({PenShape::Kind::kEllipse, x1, y1, x2, y2, penWidth_, 0});
}

void MemoryCanvas::Draw(PenShape shape) {
  Machinery& m = *machinery_;
  shape.style = ShapeStyle(shape);
  const std::shared_ptr<const TracedShape>* kept = m.shapes.Find(shape);
  if (kept == nullptr) {
    std::shared_ptr<const TracedShape> traced;
    if (std::optional<ShapeTrace> trace = Trace(shape))
      traced = std::make_shared<const TracedShape>(
          TracedShape{{std::move(trace->pen), {}}, {std::move(trace->brush), {}}});
    kept = &m.shapes.Keep(shape, std::move(traced));
  }
  if (const std::shared_ptr<const TracedShape>& traced = *kept) {
    ToMemory(true);
    // An ellipse's inside first: its outline covers the inside's edge.
    if (shape.kind == PenShape::Kind::kEllipse)
      m.held.FillSpans(std::shared_ptr<const ShapePixels>(traced, &traced->brush), PixelOf(brushColor_));
    m.held.FillSpans(std::shared_ptr<const ShapePixels>(traced, &traced->pen), PixelOf(penColor_));
    return;
  }
  ToLibrary(true);
  Stroke(shape);
  // A library's own pen strays no further than this from the ideal shape.
  const int reach = std::max(shape.width, 1) / 2 + 2;
  if (shape.kind == PenShape::Kind::kLine)
    m.damage.MarkLine(shape.x0, shape.y0, shape.x1, shape.y1, reach);
  else
    m.damage.Mark(static_cast<long long>(shape.x0) - reach, static_cast<long long>(shape.y0) - reach,
                  static_cast<long long>(shape.x1) + reach, static_cast<long long>(shape.y1) + reach);
}

void MemoryCanvas::TextOut(int x, int y, std::string_view text) {
  Machinery& m = *machinery_;
  const TileDamage::Operation operation(
      m.damage, TileDamage::Sum({kText, Bits(x), Bits(y), TileDamage::Sum({}, font_.name), Bits(font_.heightPx),
                                 font_.bold, font_.color, brushColor_},
                                text));
  if (x >= 0 && y >= 0) {
    TextCellKey key{font_.name, font_.heightPx, font_.bold, font_.color, brushColor_, std::string(text)};
    std::optional<KeptCell>* kept = m.cells.Find(key);
    if (kept == nullptr) {
      std::optional<KeptCell> cell;
      if (std::optional<TextCellPicture> picture = DrawCell(text);
          picture && picture->width > 0 && picture->height > 0 &&
          picture->pixels.size() == static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height))
        cell = KeptCell{picture->left, picture->top, picture->width, picture->height,
                        std::make_shared<const std::vector<std::uint32_t>>(std::move(picture->pixels))};
      kept = &m.cells.Keep(std::move(key), std::move(cell));
    }
    if (const std::optional<KeptCell>& cell = *kept) {
      const long long left = static_cast<long long>(x) + cell->left;
      const long long top = static_cast<long long>(y) + cell->top;
      if (left >= 0 && top >= 0 && left + cell->width <= width_ && top + cell->height <= height_) {
        ToMemory(true);
        m.held.Copy(cell->pixels, cell->width, cell->height, static_cast<int>(left), static_cast<int>(top));
        return;
      }
    }
  }
  ToLibrary(true);
  const PixelBox touched = PaintText(x, y, text);
  m.damage.Mark(touched.x1, touched.y1, touched.x2, touched.y2);
}

// The minute marks and the second hand: each laid out once per image
// size, and blended again from what each pixel held the last time.
void MemoryCanvas::AntiAliasedLine(TColor color, double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
    Canvas::AntiAliasedLine(color, x0, y0, x1, y1);
    return;
  }
  Machinery& m = *machinery_;
  // Adding zero turns -0 into +0: equal keys must hash alike.
  const AntiAliasedLineKey key{x0 + 0.0, y0 + 0.0, x1 + 0.0, y1 + 0.0, width_, height_};
  const TileDamage::Operation operation(
      m.damage, TileDamage::Sum({kAntiAliasedLine, Bits(key.x0), Bits(key.y0), Bits(key.x1), Bits(key.y1), color}));
  std::shared_ptr<RememberedLine> line;
  if (const std::shared_ptr<RememberedLine>* found = m.lines.Find(key))
    line = *found;
  else
    line = m.lines.Keep(key, std::make_shared<RememberedLine>(AntiAliasedLineBlends(width_, height_, x0, y0, x1, y1)));
  ToMemory(true);
  m.held.Blend(std::move(line), color);
}

}  // namespace mirvalo
