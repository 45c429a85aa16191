#include "cairo_canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

namespace mirvalo {

namespace {

constexpr char kFallbackFamily[] = "DejaVu Sans";

// RGB24 keeps red in bits 16-23 of each 32-bit pixel, the reverse of a
// TColor's byte order.
std::uint32_t ToPixel(TColor c) {
  return (std::uint32_t{RedOf(c)} << 16) | (std::uint32_t{GreenOf(c)} << 8) | BlueOf(c);
}

TColor FromPixel(std::uint32_t p) {
  return MakeColor((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool FamilyInstalled(const std::string& family) {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(map);
  PangoFontDescription* wanted = pango_font_description_new();
  pango_font_description_set_family(wanted, family.c_str());
  pango_font_description_set_absolute_size(wanted, 16 * PANGO_SCALE);
  bool installed = false;
  if (PangoFont* font = pango_font_map_load_font(map, context, wanted)) {
    PangoFontDescription* got = pango_font_describe(font);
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

std::string FontFamilyFor(const std::string& family) {
  static std::mutex mutex;
  static std::map<std::string, std::string> chosen;
  const std::lock_guard lock(mutex);
  auto it = chosen.find(family);
  if (it == chosen.end())
    it = chosen.emplace(family, FamilyInstalled(family) ? family : kFallbackFamily).first;
  return it->second;
}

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
  const PixelStore::Block block = store_->Provide(width, height);
  cairo_surface_t* image =
      cairo_image_surface_create_for_data(block.data, CAIRO_FORMAT_RGB24, width, height, block.stride);
  try {
    CheckImage(image, width, height);
  } catch (...) {
    store_->Drop();
    throw;
  }
  return image;
}

CairoCanvas::CairoCanvas(int width, int height) { Adopt(MakeImage(width, height)); }

CairoCanvas::CairoCanvas(PixelStore& store) {
  Adopt(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 0, 0));
  store_ = &store;
}

CairoCanvas::~CairoCanvas() {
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
    Adopt(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 0, 0));
    throw;
  }
}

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
  pango_layout_context_changed(layout_);
  ApplyFont();

  pixelAccess_ = false;
  pixelsWritten_ = false;
  damage_.Resize(width_, height_);
}

void CairoCanvas::Destroy() {
  if (layout_) g_object_unref(layout_);
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  layout_ = nullptr;
  cr_ = nullptr;
  surface_ = nullptr;
  data_ = nullptr;
}

cairo_surface_t* CairoCanvas::CairoSurface() {
  EndPixelAccess();
  cairo_surface_flush(surface_);
  return surface_;
}

PixelView CairoCanvas::Pixels() {
  CairoSurface();
  return {reinterpret_cast<const std::uint32_t*>(data_), stride_ / 4, width_, height_};
}

void CairoCanvas::BeginPixelAccess() const {
  if (pixelAccess_) return;
  cairo_surface_flush(surface_);
  pixelAccess_ = true;
}

void CairoCanvas::EndPixelAccess() {
  if (!pixelAccess_) return;
  if (pixelsWritten_) cairo_surface_mark_dirty(surface_);
  pixelAccess_ = false;
  pixelsWritten_ = false;
}

TColor CairoCanvas::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kOutsidePixel;
  BeginPixelAccess();
  std::uint32_t p;
  std::memcpy(&p, data_ + static_cast<std::ptrdiff_t>(y) * stride_ + 4 * x, sizeof p);
  return FromPixel(p);
}

void CairoCanvas::WritePixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  BeginPixelAccess();
  const std::uint32_t p = ToPixel(color);
  std::memcpy(data_ + static_cast<std::ptrdiff_t>(y) * stride_ + 4 * x, &p, sizeof p);
  pixelsWritten_ = true;
  damage_.MarkPixel(x, y);
}

void CairoCanvas::SetSource(TColor color) {
  cairo_set_source_rgb(cr_, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

void CairoCanvas::SetFont(const FontSpec& font) {
  if (font == font_) return;
  font_ = font;
  ApplyFont();
}

void CairoCanvas::ApplyFont() {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, FontFamilyFor(font_.name).c_str());
  pango_font_description_set_weight(description,
                                    font_.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // The em height in pixels, as a GDI font's negative height gives it.
  pango_font_description_set_absolute_size(description,
                                           static_cast<double>(std::max(font_.heightPx, 1)) *
                                               PANGO_SCALE);
  pango_layout_set_font_description(layout_, description);
  pango_font_description_free(description);
}

void CairoCanvas::FillRect(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  EndPixelAccess();
  SetSource(brushColor_);
  cairo_rectangle(cr_, x1, y1, static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
  cairo_fill(cr_);
  damage_.Mark(x1, y1, x2, y2);
}

void CairoCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void CairoCanvas::LineTo(int x, int y) {
  const int fromX = penX_, fromY = penY_;
  penX_ = x;
  penY_ = y;
  if (fromX == x && fromY == y) return;
  EndPixelAccess();

  // Pixel (X, Y) is the unit square whose centre is (X + 0.5, Y + 0.5).
  double ax = fromX + 0.5, ay = fromY + 0.5, bx = x + 0.5, by = y + 0.5;
  const int width = std::max(penWidth_, 1);
  if (width == 1) {
    // A thin pen covers the first pixel and stops short of the last one:
    // the segment moves back half a pixel along itself, with flat ends.
    const double length = std::hypot(bx - ax, by - ay);
    const double ux = (bx - ax) / length * 0.5, uy = (by - ay) / length * 0.5;
    ax -= ux;
    ay -= uy;
    bx -= ux;
    by -= uy;
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  } else {
    // A wide pen has round ends, as a GDI geometric pen does by default.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  }
  cairo_set_line_width(cr_, width);
  SetSource(penColor_);
  cairo_move_to(cr_, ax, ay);
  cairo_line_to(cr_, bx, by);
  cairo_stroke(cr_);

  damage_.MarkLine(fromX, fromY, x, y, width / 2 + 2);
}

void CairoCanvas::TextOut(int x, int y, std::string_view text) {
  EndPixelAccess();
  pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
  PangoRectangle ink, cell;
  pango_layout_get_pixel_extents(layout_, &ink, &cell);
  // The cell behind the text is the brush's, as with an opaque background.
  const long long left = static_cast<long long>(x) + cell.x;
  const long long top = static_cast<long long>(y) + cell.y;
  SetSource(brushColor_);
  cairo_rectangle(cr_, static_cast<double>(left), static_cast<double>(top), cell.width,
                  cell.height);
  cairo_fill(cr_);
  SetSource(font_.color);
  cairo_move_to(cr_, x, y);
  pango_cairo_show_layout(cr_, layout_);
  damage_.Mark(left, top, left + cell.width, top + cell.height);
  // Some glyphs reach past their cell.
  damage_.Mark(static_cast<long long>(x) + ink.x, static_cast<long long>(y) + ink.y,
               static_cast<long long>(x) + ink.x + ink.width,
               static_cast<long long>(y) + ink.y + ink.height);
}

void CairoCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  EndPixelAccess();
  // The box's pixels [x1, x2) x [y1, y2) span the edges x1 to x2.
  const double rx = (static_cast<double>(x2) - x1) / 2, ry = (static_cast<double>(y2) - y1) / 2;
  cairo_save(cr_);
  cairo_translate(cr_, x1 + rx, y1 + ry);
  cairo_scale(cr_, rx, ry);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr_);
  SetSource(brushColor_);
  cairo_fill_preserve(cr_);
  const int width = std::max(penWidth_, 1);
  cairo_set_line_width(cr_, width);
  SetSource(penColor_);
  cairo_stroke(cr_);

  const int reach = width / 2 + 2;
  damage_.Mark(static_cast<long long>(x1) - reach, static_cast<long long>(y1) - reach,
         static_cast<long long>(x2) + reach, static_cast<long long>(y2) + reach);
}

}  // namespace mirvalo
