#include "cairo_canvas.h"

#include <pango/pangocairo.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

#include "line_spans.h"

namespace mirvalo {

namespace {

constexpr char kFallbackFamily[] = "DejaVu Sans";

PangoFontDescription* Describe(const FontSpec& font) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, FontFamilyFor(font.name).c_str());
  pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // The em height in pixels, as a GDI font's negative height gives it.
  pango_font_description_set_absolute_size(
      description, static_cast<double>(std::max(font.heightPx, 1)) * PANGO_SCALE);
  return description;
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

CairoCanvas::CairoCanvas(int width, int height) {
  Adopt(MakeImage(width, height));
  ImageReplaced();
}

CairoCanvas::CairoCanvas(PixelStore& store) {
  Adopt(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 0, 0));
  store_ = &store;
  ImageReplaced();
}

CairoCanvas::~CairoCanvas() {
  Destroy();
  if (store_) store_->Drop();
}

void CairoCanvas::NewImage(int width, int height) {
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

void CairoCanvas::BeforeWriting() {
  if (store_ == nullptr || surface_ == nullptr) return;
  const std::optional<PixelStore::Block> moved = store_->BeforeWriting();
  if (!moved || moved->data == data_) return;
  // Cairo's state that shapes pixels (the line cap an ellipse's arc ends
  // with) goes along to the other memory.
  const cairo_line_cap_t cap = cairo_get_line_cap(cr_);
  // The image takes turns between two blocks of memory: Cairo's objects
  // for the one left are kept for its next turn. The texts laid out so
  // far keep the context they were laid in, which draws on either alike.
  const Bound left{surface_, cr_, layout_, data_, stride_};
  if (spare_.data == moved->data) {
    surface_ = spare_.surface;
    cr_ = spare_.cr;
    layout_ = spare_.layout;
    data_ = spare_.data;
    stride_ = spare_.stride;
    ApplyFont();
  } else {
    cairo_surface_t* image = cairo_image_surface_create_for_data(moved->data, CAIRO_FORMAT_RGB24,
                                                                 width_, height_, moved->stride);
    ReleaseSpare();
    Adopt(image);
  }
  spare_ = left;
  cairo_set_line_cap(cr_, cap);
  ImageMoved();
}

MemoryCanvas::PixelImage CairoCanvas::Image() const {
  return {reinterpret_cast<std::uint32_t*>(data_), stride_ / 4, width_, height_};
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
}

void CairoCanvas::ReleaseSpare() {
  if (spare_.layout) g_object_unref(spare_.layout);
  if (spare_.cr) cairo_destroy(spare_.cr);
  if (spare_.surface) cairo_surface_destroy(spare_.surface);
  spare_ = {};
}

void CairoCanvas::Destroy() {
  ReleaseSpare();
  ForgetTexts();
  if (layout_) g_object_unref(layout_);
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  layout_ = nullptr;
  cr_ = nullptr;
  surface_ = nullptr;
  data_ = nullptr;
}

cairo_surface_t* CairoCanvas::CairoSurface() {
  ReadyForLibraryRead();
  cairo_surface_flush(surface_);
  return surface_;
}

// Whether that much address space is still to be had, as a limit on it
// (ulimit -v) would count it: reserved and given back at once, never used.
bool RoomForFonts() {
  constexpr std::size_t kRoomForFonts = 8u << 20;
  void* room = mmap(nullptr, kRoomForFonts, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) return false;
  munmap(room, kRoomForFonts);
  return true;
}

void SetSourceColour(cairo_t* cr, TColor color) {
  cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

void CairoCanvas::SetSource(TColor color) { SetSourceColour(cr_, color); }

void CairoCanvas::ApplyFont() {
  PangoFontDescription* description = Describe(Font());
  pango_layout_set_font_description(layout_, description);
  pango_font_description_free(description);
}

namespace {

// The shape with a pen of at least one pixel, as a GDI pen of width 0 is.
PenShape WithPen(PenShape shape) {
  shape.width = std::max(shape.width, 1);
  return shape;
}

}  // namespace

// An ellipse's outline is an open arc: its ends meet as the line cap that
// Cairo was last given (by the last line it drew itself) has them.
int CairoCanvas::ShapeStyle(const PenShape& shape) {
  return shape.kind == PenShape::Kind::kEllipse ? static_cast<int>(cairo_get_line_cap(cr_)) : 0;
}

// Traced on a one-bit image of the shape's surroundings, which must lie
// within the image: Cairo clips what runs off it, which such a trace
// would not.
std::optional<ShapeTrace> CairoCanvas::Trace(const PenShape& shape) {
  if (shape.kind == PenShape::Kind::kLine) {
    const PenShape line = WithPen(shape);
    if (line.x0 == line.x1 && line.y0 == line.y1) return ShapeTrace{};
    const long long reach = line.width / 2 + 2;
    const long long left = std::min(line.x0, line.x1) - reach, top = std::min(line.y0, line.y1) - reach;
    const long long right = std::max(line.x0, line.x1) + reach + 1;
    const long long bottom = std::max(line.y0, line.y1) + reach + 1;
    if (left < 0 || top < 0 || right > width_ || bottom > height_) return std::nullopt;
    const int l = static_cast<int>(left), t = static_cast<int>(top);
    return ShapeTrace{TraceLine(line, l, t, static_cast<int>(right - left), static_cast<int>(bottom - top)), {}};
  }
  const PenShape ellipse = WithPen(shape);
  if (ellipse.x1 <= ellipse.x0 || ellipse.y1 <= ellipse.y0) return ShapeTrace{};
  const int reach = ellipse.width / 2 + 2;
  const long long left = static_cast<long long>(ellipse.x0) - reach, top = static_cast<long long>(ellipse.y0) - reach;
  const long long right = static_cast<long long>(ellipse.x1) + reach;
  const long long bottom = static_cast<long long>(ellipse.y1) + reach;
  if (left < 0 || top < 0 || right > width_ || bottom > height_) return std::nullopt;
  return TraceEllipse(ellipse, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                      static_cast<int>(bottom - top));
}

void CairoCanvas::Stroke(const PenShape& shape) {
  if (shape.kind == PenShape::Kind::kLine) {
    const PenShape line = WithPen(shape);
    if (line.x0 == line.x1 && line.y0 == line.y1) return;
    PathLine(cr_, line, 0, 0);
    SetSource(PenColor());
    cairo_stroke(cr_);
    return;
  }
  const PenShape ellipse = WithPen(shape);
  if (ellipse.x1 <= ellipse.x0 || ellipse.y1 <= ellipse.y0) return;
  PathEllipse(cr_, ellipse, 0, 0);
  SetSource(BrushColor());
  cairo_fill_preserve(cr_);
  SetSource(PenColor());
  cairo_stroke(cr_);
}

CairoCanvas::LaidText& CairoCanvas::LayOut(std::string_view text) {
  const FontSpec& font = Font();
  TextKey key{font.name, font.heightPx, font.bold, std::string(text)};
  if (const auto it = texts_.find(key); it != texts_.end()) return it->second;
  // A clock lays out a few dozen texts over and over; anything beyond that
  // (a long run of changing texts) starts the collection afresh.
  if (texts_.size() >= 128) ForgetTexts();
  LaidText laid;
  laid.layout = pango_layout_new(pango_layout_get_context(layout_));
  PangoFontDescription* description = Describe(font);
  pango_layout_set_font_description(laid.layout, description);
  pango_font_description_free(description);
  pango_layout_set_text(laid.layout, text.data(), static_cast<int>(text.size()));
  PangoRectangle ink, cell;
  pango_layout_get_pixel_extents(laid.layout, &ink, &cell);
  laid.inkX = ink.x;
  laid.inkY = ink.y;
  laid.inkWidth = ink.width;
  laid.inkHeight = ink.height;
  laid.cellX = cell.x;
  laid.cellY = cell.y;
  laid.cellWidth = cell.width;
  laid.cellHeight = cell.height;
  return texts_.emplace(std::move(key), laid).first->second;
}

void CairoCanvas::ForgetTexts() {
  for (auto& [key, laid] : texts_) g_object_unref(laid.layout);
  texts_.clear();
}

PixelBox CairoCanvas::PaintText(int x, int y, std::string_view text) {
  const LaidText& laid = LayOut(text);
  // The cell behind the text is the brush's, as with an opaque background.
  const long long left = static_cast<long long>(x) + laid.cellX;
  const long long top = static_cast<long long>(y) + laid.cellY;
  SetSource(BrushColor());
  cairo_rectangle(cr_, static_cast<double>(left), static_cast<double>(top), laid.cellWidth, laid.cellHeight);
  cairo_fill(cr_);
  SetSource(Font().color);
  cairo_move_to(cr_, x, y);
  pango_cairo_show_layout(cr_, laid.layout);
  // Showing a layout leaves the move above as the current point; a shape
  // drawn next would otherwise start with a line from there.
  cairo_new_path(cr_);
  // Some glyphs reach past their cell.
  const long long inkLeft = static_cast<long long>(x) + laid.inkX, inkTop = static_cast<long long>(y) + laid.inkY;
  return {std::min(left, inkLeft), std::min(top, inkTop),
          std::max(left + laid.cellWidth, inkLeft + laid.inkWidth),
          std::max(top + laid.cellHeight, inkTop + laid.inkHeight)};
}

std::optional<TextCellPicture> CairoCanvas::DrawCell(std::string_view text) {
  const LaidText& laid = LayOut(text);
  const int w = laid.cellWidth, h = laid.cellHeight;
  const bool inkInCell = laid.inkX >= laid.cellX && laid.inkY >= laid.cellY &&
                         laid.inkX + laid.inkWidth <= laid.cellX + w &&
                         laid.inkY + laid.inkHeight <= laid.cellY + h;
  if (!inkInCell || w <= 0 || h <= 0) return std::nullopt;
  cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(cell);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  SetSourceColour(cr, BrushColor());
  cairo_paint(cr);
  SetSourceColour(cr, Font().color);
  // Whole pixels apart from where the text stands on the image, and on
  // the same side of zero: the glyphs land on the same pixels.
  cairo_move_to(cr, -laid.cellX, -laid.cellY);
  pango_cairo_show_layout(cr, laid.layout);
  cairo_destroy(cr);
  cairo_surface_flush(cell);
  std::optional<TextCellPicture> picture;
  if (cairo_surface_status(cell) == CAIRO_STATUS_SUCCESS) {
    picture = TextCellPicture{laid.cellX, laid.cellY, w, h, {}};
    picture->pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const unsigned char* data = cairo_image_surface_get_data(cell);
    const int stride = cairo_image_surface_get_stride(cell);
    for (int row = 0; row < h; ++row)
      std::memcpy(picture->pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w),
                  data + static_cast<std::ptrdiff_t>(row) * stride, static_cast<std::size_t>(w) * 4);
  }
  cairo_surface_destroy(cell);
  return picture;
}

}  // namespace mirvalo
