#include "print/pdf_pages.h"

#if KV_PDF
#include <dlfcn.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#endif

#if KV_PDF && defined(__SANITIZE_ADDRESS__)
// Fontconfig and pango keep their font caches for the life of the process
// by design; the leak checker of a sanitized build is told so.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango\nleak:libcairo.so\nleak:libglib\nleak:libharfbuzz\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace kv {

#if KV_PDF

namespace {

// The PDF libraries are loaded when kv first makes a PDF, not when it
// starts: linked to the program, some forty libraries that only printing
// uses would be loaded and relocated at every start of kv, and held by the
// process of every learner on the host.
#define KV_PDF_FUNCTIONS(X) \
  X(cairo_create) \
  X(cairo_destroy) \
  X(cairo_font_options_create) \
  X(cairo_font_options_destroy) \
  X(cairo_font_options_set_hint_metrics) \
  X(cairo_font_options_set_hint_style) \
  X(cairo_line_to) \
  X(cairo_move_to) \
  X(cairo_pdf_surface_create_for_stream) \
  X(cairo_pdf_surface_set_metadata) \
  X(cairo_set_line_width) \
  X(cairo_set_source_rgb) \
  X(cairo_show_page) \
  X(cairo_stroke) \
  X(cairo_surface_destroy) \
  X(cairo_surface_finish) \
  X(cairo_surface_status) \
  X(g_object_unref) \
  X(pango_cairo_context_set_font_options) \
  X(pango_cairo_context_set_resolution) \
  X(pango_cairo_create_layout) \
  X(pango_cairo_show_layout) \
  X(pango_font_description_free) \
  X(pango_font_description_from_string) \
  X(pango_font_description_set_size) \
  X(pango_font_description_set_weight) \
  X(pango_layout_context_changed) \
  X(pango_layout_get_context) \
  X(pango_layout_get_extents) \
  X(pango_layout_set_font_description) \
  X(pango_layout_set_text)

struct PdfLibrary {
#define KV_PDF_POINTER(name) decltype(&::name) name = nullptr;
  KV_PDF_FUNCTIONS(KV_PDF_POINTER)
#undef KV_PDF_POINTER
  bool loaded = false;
};

// pango's cairo layer, with pango, cairo and GObject that it needs in turn.
const PdfLibrary& Pdf() {
  static const PdfLibrary library = [] {
    PdfLibrary loaded;
    void* handle = dlopen("libpangocairo-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return loaded;
    bool every = true;
#define KV_PDF_RESOLVE(name)                                                    \
  loaded.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  every = every && loaded.name != nullptr;
    KV_PDF_FUNCTIONS(KV_PDF_RESOLVE)
#undef KV_PDF_RESOLVE
    loaded.loaded = every;
    return loaded;
  }();
  return library;
}

}  // namespace

namespace {

constexpr const char* kBodyFont = "DejaVu Sans Mono, monospace";
constexpr double kRuleWidth = 0.6;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

PangoFontDescription* FontOf(bool bold) {
  PangoFontDescription* font = Pdf().pango_font_description_from_string(kBodyFont);
  Pdf().pango_font_description_set_size(font, static_cast<int>(kFontPoints * PANGO_SCALE));
  if (bold) Pdf().pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  return font;
}

}  // namespace

bool PdfAvailable() { return Pdf().loaded; }

std::string PagesAsPdf(const std::vector<PagedDocument>& documents, Paper paper,
                       const std::string& title) {
  if (!Pdf().loaded) return {};
  std::string bytes;
  const PaperSize size = SizeOf(paper);
  cairo_surface_t* surface = Pdf().cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, size.width, size.height);
  Pdf().cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  Pdf().cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "kv print");
  cairo_t* cr = Pdf().cairo_create(surface);
  PangoLayout* layout = Pdf().pango_cairo_create_layout(cr);
  // Unhinted metrics, so every character takes the same advance and the
  // columns of the text line up as they do on the screen.
  cairo_font_options_t* options = Pdf().cairo_font_options_create();
  Pdf().cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  Pdf().cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  Pdf().pango_cairo_context_set_font_options(Pdf().pango_layout_get_context(layout), options);
  // Font sizes in points on a surface measured in points.
  Pdf().pango_cairo_context_set_resolution(Pdf().pango_layout_get_context(layout), 72);
  Pdf().pango_layout_context_changed(layout);
  PangoFontDescription* body = FontOf(false);
  PangoFontDescription* bold = FontOf(true);

  // The page's columns stand in the middle of the paper.
  Pdf().pango_layout_set_font_description(layout, body);
  Pdf().pango_layout_set_text(layout, "0000000000", -1);
  PangoRectangle ink{}, logical{};
  Pdf().pango_layout_get_extents(layout, &ink, &logical);
  const double column_width = static_cast<double>(logical.width) / PANGO_SCALE / 10.0;
  const double left = (size.width - column_width * kPageColumns) / 2;

  Pdf().cairo_set_source_rgb(cr, 0, 0, 0);
  for (const PagedDocument& document : documents) {
    for (const Page& page : document.pages) {
      for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const PageLine& line = page.lines[i];
        const double top = kTopMargin + kLinePitch * static_cast<double>(i);
        if (line.role == LineRole::Rule) {
          Pdf().cairo_set_line_width(cr, kRuleWidth);
          Pdf().cairo_move_to(cr, left, top + kLinePitch / 2);
          Pdf().cairo_line_to(cr, left + column_width * kPageColumns, top + kLinePitch / 2);
          Pdf().cairo_stroke(cr);
          continue;
        }
        if (line.text.find_first_not_of(' ') == std::string::npos) continue;
        const bool strong = line.role == LineRole::Title || line.role == LineRole::Heading;
        Pdf().pango_layout_set_font_description(layout, strong ? bold : body);
        Pdf().pango_layout_set_text(layout, line.text.c_str(), static_cast<int>(line.text.size()));
        Pdf().cairo_move_to(cr, left, top);
        Pdf().pango_cairo_show_layout(cr, layout);
      }
      Pdf().cairo_show_page(cr);
    }
  }
  Pdf().pango_font_description_free(bold);
  Pdf().pango_font_description_free(body);
  Pdf().cairo_font_options_destroy(options);
  Pdf().g_object_unref(layout);
  Pdf().cairo_destroy(cr);
  Pdf().cairo_surface_finish(surface);
  const bool good = Pdf().cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  Pdf().cairo_surface_destroy(surface);
  return good ? bytes : std::string();
}

#else

bool PdfAvailable() { return false; }

std::string PagesAsPdf(const std::vector<PagedDocument>&, Paper, const std::string&) { return {}; }

#endif

}  // namespace kv
