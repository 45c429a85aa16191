/*
 * Draws lines, rectangles, ellipses and text on an RGB24 Cairo image in one of two ways: pixels
 * are handed to held_, which may write them later, or Cairo and Pango draw on the image at once.
 * Direct() opens the first way and OtherDrawing() the second, and pixelAccess_ and pixelsWritten_
 * record which side last touched the memory. Shapes and texts that fit the image are worked out
 * once, cached and given to held_; the rest go to Cairo. Adopt and Destroy build and release
 * everything tied to one image, so a resize runs through both.
 */
#include "cairo_canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

#include "line_spans.h"

namespace mirvalo {

namespace {

constexpr char kFallbackFamily[] = "DejaVu Sans";

// What kind of operation marked a tile, as the first value of its sum.
enum : std::uint64_t { kWritePixel = 1, kFillRect, kLine, kAntiAliasedLine, kText, kEllipse };

// Going through 32 bits keeps a negative number's sign from filling the upper half: -1 becomes
// 0xFFFFFFFF, not 64 set bits.
std::uint64_t Bits(int v) { return static_cast<std::uint32_t>(v); }

// The caller owns the result and must free it. Pango copies the family name, so the temporary
// string may end with the statement. A height of 0 or less counts as 1 pixel.
PangoFontDescription* Describe(const FontSpec& font) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, FontFamilyFor(font.name).c_str());
  pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // The em height in pixels, as a GDI font's negative height gives it.
  pango_font_description_set_absolute_size(
      description, static_cast<double>(std::max(font.heightPx, 1)) * PANGO_SCALE);
  return description;
}

// Asks Pango to load the family and compares the name of the font that comes back, ignoring ASCII
// case. When no font loads at all, the answer is false.
bool FamilyInstalled(const std::string& family) {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(map);
  PangoFontDescription* wanted = pango_font_description_new();
  pango_font_description_set_family(wanted, family.c_str());
  pango_font_description_set_absolute_size(wanted, 16 * PANGO_SCALE);
  bool installed = false;
  if (PangoFont* font = pango_font_map_load_font(map, context, wanted)) {
    PangoFontDescription* got = pango_font_describe(font);
    // The name belongs to `got`, so it must be compared before `got` is freed.
    const char* name = pango_font_description_get_family(got);
    // fontconfig answers every request with some font; only a match of the
    // family itself counts.
    installed = name && g_ascii_strcasecmp(name, family.c_str()) == 0;
    pango_font_description_free(got);
    g_object_unref(font);
  }
  pango_font_description_free(wanted);
  g_object_unref(context);
  return installed;
}

}  // namespace

// The answer for each name is kept as long as the process runs, so a font installed meanwhile goes
// unnoticed. The lock also covers the lookup in Pango, so two threads asking for a new name do not
// both search.
std::string FontFamilyFor(const std::string& family) {
  static std::mutex mutex;
  static std::map<std::string, std::string> chosen;
  const std::lock_guard lock(mutex);
  auto it = chosen.find(family);
  if (it == chosen.end())
    it = chosen.emplace(family, FamilyInstalled(family) ? family : kFallbackFamily).first;
  return it->second;
}

// Cairo reports a failed image through its status, not through a null pointer. On failure the
// surface is destroyed here before the throw, so a caller must not destroy it again.
static void CheckImage(cairo_surface_t* image, int width, int height) {
  if (const cairo_status_t status = cairo_surface_status(image); status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    throw std::runtime_error("cannot make a " + std::to_string(width) + "x" +
                             std::to_string(height) + " image: " + cairo_status_to_string(status));
  }
}

// A fresh image surface of its own is all zeros: black; a store's memory
// comes black too.
cairo_surface_t* CairoCanvas::MakeImage(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (store_ == nullptr) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    CheckImage(image, width, height);
    return image;
  }
  // This stands outside the try because a store that throws already holds nothing; only a failure
  // after it has handed out memory needs Drop.
  const PixelStore::Block block = store_->Provide(width, height);
  cairo_surface_t* image =
      cairo_image_surface_create_for_data(block.data, CAIRO_FORMAT_RGB24, width, height, block.stride);
  try {
    CheckImage(image, width, height);
  } catch (...) {
    // CheckImage has already destroyed the surface, so nothing points into the store's memory when
    // it is given up.
    store_->Drop();
    throw;
  }
  return image;
}

CairoCanvas::CairoCanvas(int width, int height) { Adopt(MakeImage(width, height)); }

CairoCanvas::CairoCanvas(PixelStore& store) {
  // The empty image is made while store_ is still null and has its own memory. The store is not
  // asked for any until Resize calls MakeImage.
  Adopt(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 0, 0));
  store_ = &store;
}

CairoCanvas::~CairoCanvas() {
  // The surface may point into the store's memory, so it has to go before Drop.
  Destroy();
  if (store_) store_->Drop();
}

void CairoCanvas::Resize(int width, int height) {
  if (store_ == nullptr) {
    // The old image stays if the new one cannot be made.
    cairo_surface_t* image = MakeImage(width, height);
    Destroy();
    Adopt(image);
    return;
  }
  // Memory a window system shares may be scarce: the old image goes first,
  // and without a new one the canvas is left empty.
  Destroy();
  store_->Drop();
  try {
    Adopt(MakeImage(width, height));
  } catch (...) {
    // The empty image does not come from the store. It gives cr_, layout_ and surface_ valid
    // objects again, so later calls still work after the exception.
    Adopt(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 0, 0));
    throw;
  }
}

// Takes ownership of `image` and overwrites the members without releasing them, so they must be
// unset or have gone through Destroy. Width, height and stride are read back from the surface
// rather than passed in.
void CairoCanvas::Adopt(cairo_surface_t* image) {
  surface_ = image;
  width_ = cairo_image_surface_get_width(image);
  height_ = cairo_image_surface_get_height(image);
  data_ = cairo_image_surface_get_data(surface_);
  stride_ = cairo_image_surface_get_stride(surface_);
  cr_ = cairo_create(surface_);
  // A GDI pen has hard edges.
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);

  layout_ = pango_cairo_create_layout(cr_);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout_), options);
  cairo_font_options_destroy(options);
  // Pango does not notice changed options in a layout's context by itself; this call makes the
  // layout drop what it computed with the old ones.
  pango_layout_context_changed(layout_);
  // A new layout has no font yet, and SetFont returns early for an unchanged font, so the current
  // one is applied here.
  ApplyFont();

  pixelAccess_ = false;
  pixelsWritten_ = false;
  damage_.Resize(width_, height_);
  // The stride is in bytes and held_ works in 32-bit pixels: 3200 bytes a row become 800 pixels.
  held_.Attach(reinterpret_cast<std::uint32_t*>(data_), stride_ / 4, width_, height_, &damage_);
}

// Leaves width_, height_ and stride_ at their old values; Adopt must follow before the canvas is
// drawn on again.
void CairoCanvas::Destroy() {
  // held_ lets go of the pixels first, since the memory behind them is about to be released.
  held_.Attach(nullptr, 0, 0, 0, nullptr);
  ForgetTexts();
  if (layout_) g_object_unref(layout_);
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  layout_ = nullptr;
  cr_ = nullptr;
  surface_ = nullptr;
  data_ = nullptr;
}

// The order matters: held drawings are written to memory first, then EndPixelAccess tells Cairo
// that the memory changed.
cairo_surface_t* CairoCanvas::CairoSurface() {
  held_.DrawAll();
  EndPixelAccess();
  cairo_surface_flush(surface_);
  return surface_;
}

PixelView CairoCanvas::Pixels() {
  // Called for its effect alone: afterwards the memory holds both the held drawings and whatever
  // Cairo drew.
  CairoSurface();
  return {reinterpret_cast<const std::uint32_t*>(data_), stride_ / 4, width_, height_};
}

void CairoCanvas::DrawHeld(const TileMask& tiles) {
  BeginPixelAccess();
  held_.DrawOn(tiles);
  pixelsWritten_ = true;
}

// pixelsWritten_ is set when an operation is handed over, even if its pixels land later. It stays
// true until EndPixelAccess, whose callers have held_ draw first.
void CairoCanvas::Direct() {
  BeginPixelAccess();
  pixelsWritten_ = true;
}

void CairoCanvas::OtherDrawing() {
  // The other way round, the flags would be cleared before the held pixels reached memory, and
  // Cairo would not be told of them.
  held_.DrawAllBeforeOtherDrawing();
  EndPixelAccess();
}

// Flushes once for a whole run of pixel operations; the flag makes further calls return at once.
// It is const, with mutable flags, so that ReadPixel can use it.
void CairoCanvas::BeginPixelAccess() const {
  if (pixelAccess_) return;
  cairo_surface_flush(surface_);
  pixelAccess_ = true;
}

void CairoCanvas::EndPixelAccess() {
  if (!pixelAccess_) return;
  // After reading alone, Cairo's view of the image still holds and need not be marked dirty.
  if (pixelsWritten_) cairo_surface_mark_dirty(surface_);
  pixelAccess_ = false;
  pixelsWritten_ = false;
}

TColor CairoCanvas::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kOutsidePixel;
  // Something held may cover this very pixel, so it must be drawn before the read.
  held_.DrawAll();
  BeginPixelAccess();
  std::uint32_t p;
  // With a stride of 3200, pixel (3, 2) starts at byte 2 * 3200 + 4 * 3 = 6412.
  std::memcpy(&p, data_ + static_cast<std::ptrdiff_t>(y) * stride_ + 4 * x, sizeof p);
  return ColorOfPixel(p);
}

void CairoCanvas::WritePixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const TileDamage::Operation operation(damage_, TileDamage::Sum({kWritePixel, Bits(x), Bits(y), color}));
  Direct();
  held_.FillBox(x, y, x + 1LL, y + 1LL, PixelOf(color));
}

void SetSourceColour(cairo_t* cr, TColor color) {
  cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

void CairoCanvas::SetSource(TColor color) { SetSourceColour(cr_, color); }

void CairoCanvas::SetFont(const FontSpec& font) {
  if (font == font_) return;
  font_ = font;
  ApplyFont();
}

// LayOut takes only the context from layout_ and sets the font on each text's own layout, so
// changing the font here leaves cached texts as they are.
void CairoCanvas::ApplyFont() {
  PangoFontDescription* description = Describe(font_);
  pango_layout_set_font_description(layout_, description);
  pango_font_description_free(description);
}

void CairoCanvas::FillBox(long long x1, long long y1, long long x2, long long y2, TColor color) {
  Direct();
  held_.FillBox(x1, y1, x2, y2, PixelOf(color));
}

void CairoCanvas::FillRect(int x1, int y1, int x2, int y2) {
  const TileDamage::Operation operation(
      damage_, TileDamage::Sum({kFillRect, Bits(x1), Bits(y1), Bits(x2), Bits(y2), brushColor_}));
  // The right and bottom edges are left out: (0, 0, 10, 5) covers 10 x 5 pixels.
  FillBox(x1, y1, x2, y2, brushColor_);
}

void CairoCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void CairoCanvas::LineTo(int x, int y) {
  // The pen moves before anything is drawn, so every return below leaves it at the new point. A
  // pen width of 0 or less draws as 1.
  const LineShape line{penX_, penY_, x, y, std::max(penWidth_, 1)};
  penX_ = x;
  penY_ = y;
  if (line.x0 == line.x1 && line.y0 == line.y1) return;
  const TileDamage::Operation operation(
      damage_, TileDamage::Sum({kLine, Bits(line.x0), Bits(line.y0), Bits(line.x1), Bits(line.y1),
                                Bits(line.width), penColor_}));

  if (rememberDrawing_) {
    // The key is the two end points and the width. Colour is not part of it, so the same line in
    // another colour reuses the spans.
    if (const std::shared_ptr<const ShapePixels>* spans = lines_.Find(line)) {
      Direct();
      held_.FillSpans(*spans, PixelOf(penColor_));
      return;
    }
    // Lines that run off the image are left to Cairo, which clips them; the
    // clock's lines all lie within it.
    const long long reach = line.width / 2 + 2;
    // The box is computed in long long, so extreme coordinates cannot overflow. A line from (10,
    // 10) to (20, 10) of width 3 has reach 3 and gets the box [7, 24) x [7, 14), the extra 1
    // making the far edges exclusive.
    const long long left = std::min(line.x0, line.x1) - reach, top = std::min(line.y0, line.y1) - reach;
    const long long right = std::max(line.x0, line.x1) + reach + 1;
    const long long bottom = std::max(line.y0, line.y1) + reach + 1;
    if (left >= 0 && top >= 0 && right <= width_ && bottom <= height_) {
      const int l = static_cast<int>(left), t = static_cast<int>(top);
      auto spans = std::make_shared<const ShapePixels>(ShapePixels{
          TraceLine(line, l, t, static_cast<int>(right - left), static_cast<int>(bottom - top)), {}});
      // The cache gets its own share before the pointer is moved into held_.
      lines_.Keep(line, spans);
      Direct();
      held_.FillSpans(std::move(spans), PixelOf(penColor_));
      return;
    }
  }

  OtherDrawing();
  PathLine(cr_, line, 0, 0);
  SetSource(penColor_);
  cairo_stroke(cr_);
  // Cairo knows nothing of tiles, so the area it may have touched is marked by hand.
  damage_.MarkLine(line.x0, line.y0, line.x1, line.y1, line.width / 2 + 2);
}

void CairoCanvas::AntiAliasedLine(TColor color, double x0, double y0, double x1, double y1) {
  // NaN never equals itself, so a key holding one could never be found again; such lines, like
  // infinite ones, go to the base class.
  if (!rememberDrawing_ || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) ||
      !std::isfinite(y1)) {
    Canvas::AntiAliasedLine(color, x0, y0, x1, y1);
    return;
  }
  // Adding zero turns -0 into +0: equal keys must hash alike.
  const AntiAliasedLineKey key{x0 + 0.0, y0 + 0.0, x1 + 0.0, y1 + 0.0, width_, height_};
  const TileDamage::Operation operation(
      damage_, TileDamage::Sum({kAntiAliasedLine, std::bit_cast<std::uint64_t>(key.x0),
                                std::bit_cast<std::uint64_t>(key.y0), std::bit_cast<std::uint64_t>(key.x1),
                                std::bit_cast<std::uint64_t>(key.y1), color}));
  std::shared_ptr<RememberedLine> line;
  // The image size is in the key because the blends are worked out for that size; after a resize
  // the same line is computed anew. The colour is applied only when blending.
  if (const std::shared_ptr<RememberedLine>* found = blendedLines_.Find(key))
    line = *found;
  else
    line = blendedLines_.Keep(
        key, std::make_shared<RememberedLine>(AntiAliasedLineBlends(width_, height_, x0, y0, x1, y1)));
  Direct();
  held_.Blend(std::move(line), color);
}

// The returned reference lasts until ForgetTexts empties the map; adding other texts does not move
// it. Text colour is not in the key, as it does not change the layout.
CairoCanvas::LaidText& CairoCanvas::LayOut(std::string_view text) {
  TextKey key{font_.name, font_.heightPx, font_.bold, std::string(text)};
  if (const auto it = texts_.find(key); it != texts_.end()) return it->second;
  // A clock lays out a few dozen texts over and over; anything beyond that
  // (a long run of changing texts) starts the collection afresh.
  if (texts_.size() >= 128) ForgetTexts();
  LaidText laid;
  // Sharing layout_'s context gives each text the font options set in Adopt.
  laid.layout = pango_layout_new(pango_layout_get_context(layout_));
  PangoFontDescription* description = Describe(font_);
  pango_layout_set_font_description(laid.layout, description);
  pango_font_description_free(description);
  pango_layout_set_text(laid.layout, text.data(), static_cast<int>(text.size()));
  PangoRectangle ink, cell;
  // The ink rectangle is where glyphs leave marks, the cell the logical box with its spacing;
  // either may start at a negative offset.
  pango_layout_get_pixel_extents(laid.layout, &ink, &cell);
  laid.inkX = ink.x;
  laid.inkY = ink.y;
  laid.inkWidth = ink.width;
  laid.inkHeight = ink.height;
  laid.cellX = cell.x;
  laid.cellY = cell.y;
  laid.cellWidth = cell.width;
  laid.cellHeight = cell.height;
  // The map entry now owns the layout, and ForgetTexts is what releases it.
  return texts_.emplace(std::move(key), laid).first->second;
}

void CairoCanvas::ForgetTexts() {
  for (auto& [key, laid] : texts_) g_object_unref(laid.layout);
  texts_.clear();
}

void CairoCanvas::TextOut(int x, int y, std::string_view text) {
  // The font name is summed to a number first, because the text itself takes the string argument
  // of the outer sum.
  const TileDamage::Operation operation(
      damage_, TileDamage::Sum({kText, Bits(x), Bits(y), TileDamage::Sum({}, font_.name),
                                Bits(font_.heightPx), font_.bold, font_.color, brushColor_},
                               text));
  LaidText& laid = LayOut(text);
  // The cell behind the text is the brush's, as with an opaque background.
  const long long left = static_cast<long long>(x) + laid.cellX;
  const long long top = static_cast<long long>(y) + laid.cellY;
  // A false result has drawn nothing, so the steps below can draw the whole text.
  if (rememberDrawing_ && x >= 0 && y >= 0 && PutCellPicture(laid, left, top)) return;
  // The background goes to held_, and OtherDrawing then has it drawn before Pango adds the glyphs;
  // in the other order the box would cover the letters.
  FillBox(left, top, left + laid.cellWidth, top + laid.cellHeight, brushColor_);
  OtherDrawing();
  SetSource(font_.color);
  cairo_move_to(cr_, x, y);
  pango_cairo_show_layout(cr_, laid.layout);
  // Showing a layout leaves the move above as the current point; a shape
  // drawn next would otherwise start with a line from there.
  cairo_new_path(cr_);
  // Some glyphs reach past their cell.
  damage_.Mark(static_cast<long long>(x) + laid.inkX, static_cast<long long>(y) + laid.inkY,
               static_cast<long long>(x) + laid.inkX + laid.inkWidth,
               static_cast<long long>(y) + laid.inkY + laid.inkHeight);
}

bool CairoCanvas::PutCellPicture(LaidText& laid, long long left, long long top) {
  const int w = laid.cellWidth, h = laid.cellHeight;
  // A picture holds just the cell, so ink that reaches past it would be cut off: ink starting at
  // -1 in a cell starting at 0 rules the picture out.
  const bool inkInCell = laid.inkX >= laid.cellX && laid.inkY >= laid.cellY &&
                         laid.inkX + laid.inkWidth <= laid.cellX + w &&
                         laid.inkY + laid.inkHeight <= laid.cellY + h;
  if (!inkInCell || w <= 0 || h <= 0 || left < 0 || top < 0 || left + w > width_ || top + h > height_)
    return false;
  // Each text keeps one picture, so a text drawn in alternating colours is redrawn at each change.
  if (!laid.picture || laid.pictureInk != font_.color || laid.pictureBrush != brushColor_) {
    cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(cell);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    SetSourceColour(cr, brushColor_);
    cairo_paint(cr);
    SetSourceColour(cr, font_.color);
    // Whole pixels apart from where the text stands on the image, and on
    // the same side of zero: the glyphs land on the same pixels.
    cairo_move_to(cr, -laid.cellX, -laid.cellY);
    pango_cairo_show_layout(cr, laid.layout);
    cairo_destroy(cr);
    cairo_surface_flush(cell);
    // On failure the old picture and its colours stay as they are, and TextOut draws the text
    // directly.
    const bool drawn = cairo_surface_status(cell) == CAIRO_STATUS_SUCCESS;
    if (drawn) {
      // A new picture, not the old one changed: the old one may still be
      // held for drawing.
      auto picture = std::make_shared<std::vector<std::uint32_t>>(static_cast<std::size_t>(w) *
                                                                   static_cast<std::size_t>(h));
      const unsigned char* data = cairo_image_surface_get_data(cell);
      // Cairo's rows are a stride apart while the picture's are packed: in a cell 50 pixels wide,
      // row 2 starts at element 100.
      const int stride = cairo_image_surface_get_stride(cell);
      for (int row = 0; row < h; ++row)
        std::memcpy(picture->data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w),
                    data + static_cast<std::ptrdiff_t>(row) * stride, static_cast<std::size_t>(w) * 4);
      laid.picture = std::move(picture);
      laid.pictureInk = font_.color;
      laid.pictureBrush = brushColor_;
    }
    cairo_surface_destroy(cell);
    if (!drawn) return false;
  }
  Direct();
  held_.Copy(laid.picture, w, h, static_cast<int>(left), static_cast<int>(top));
  return true;
}

void CairoCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const int width = std::max(penWidth_, 1);
  const TileDamage::Operation operation(
      damage_, TileDamage::Sum({kEllipse, Bits(x1), Bits(y1), Bits(x2), Bits(y2), Bits(width),
                                penColor_, brushColor_}));
  // An empty or reversed box draws nothing.
  if (x2 <= x1 || y2 <= y1) return;
  const EllipseShape shape{x1, y1, x2, y2, width};
  const int reach = width / 2 + 2;
  const long long left = static_cast<long long>(x1) - reach, top = static_cast<long long>(y1) - reach;
  const long long right = static_cast<long long>(x2) + reach, bottom = static_cast<long long>(y2) + reach;
  if (rememberDrawing_ && left >= 0 && top >= 0 && right <= width_ && bottom <= height_) {
    // The cap is read from cr_ because PathLine changes it there when a line goes through Cairo,
    // so two equal ellipses can differ where the arc's ends meet.
    const EllipseKey key{shape, static_cast<int>(cairo_get_line_cap(cr_))};
    std::shared_ptr<const EllipseSpans> spans;
    if (const auto* found = ellipses_.Find(key)) {
      spans = *found;
    } else {
      // Traced on just the surrounding box: x from 10 to 30 with a pen of 1 has reach 2, giving
      // columns 8 to 31, 24 in all.
      spans = std::make_shared<const EllipseSpans>(
          TraceEllipse(shape, cairo_get_line_cap(cr_), static_cast<int>(left), static_cast<int>(top),
                       static_cast<int>(right - left), static_cast<int>(bottom - top)));
      ellipses_.Keep(key, spans);
    }
    Direct();
    // Both runs share the spans' lifetime.
    held_.FillSpans(std::shared_ptr<const ShapePixels>(spans, &spans->inside), PixelOf(brushColor_));
    // The outline comes second so that the pen's colour wins where it overlaps the filled inside.
    held_.FillSpans(std::shared_ptr<const ShapePixels>(spans, &spans->outline), PixelOf(penColor_));
    return;
  }
  OtherDrawing();
  PathEllipse(cr_, shape, 0, 0);
  SetSource(brushColor_);
  // A plain fill would clear the path and leave the stroke below nothing to draw.
  cairo_fill_preserve(cr_);
  SetSource(penColor_);
  cairo_stroke(cr_);
  damage_.Mark(left, top, right, bottom);
}

}  // namespace mirvalo
