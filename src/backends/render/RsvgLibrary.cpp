// The librsvg, cairo and GLib functions the SVG sprites and the room's marker call, each
// loading librsvg the first time it is called (backends/detail/SharedLibrary.h says why).
// librsvg brings cairo, pango, GLib, gdk-pixbuf and libxml2 with it, which the headless
// commands that draw no SVG never need. cairo's and GLib's functions are found through
// librsvg's handle, since librsvg depends on both: there is one library to load, not three.
//
// A function the renderer starts to call must be added here too, or the link fails with an
// undefined reference to it: the program is not linked with these libraries itself.

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "backends/detail/SharedLibrary.h"

namespace {

const backends::detail::SharedLibrary& Rsvg() {
    static const backends::detail::SharedLibrary library("librsvg-2.so.2");
    return library;
}

template <auto Forwarder>
auto Real(const char* name) {
    return backends::detail::RealFunction<Forwarder>(&Rsvg, name);
}

}  // namespace

extern "C" {

// librsvg: reading a document and drawing it.
RsvgHandle* rsvg_handle_new_from_file(const gchar* filename, GError** error) {
    return Real<&rsvg_handle_new_from_file>(__func__)(filename, error);
}
gboolean rsvg_handle_get_intrinsic_size_in_pixels(RsvgHandle* handle, gdouble* out_width,
                                                  gdouble* out_height) {
    return Real<&rsvg_handle_get_intrinsic_size_in_pixels>(__func__)(handle, out_width, out_height);
}
gboolean rsvg_handle_render_document(RsvgHandle* handle, cairo_t* cr, const RsvgRectangle* viewport,
                                     GError** error) {
    return Real<&rsvg_handle_render_document>(__func__)(handle, cr, viewport, error);
}

// cairo: the image the document is drawn into.
cairo_surface_t* cairo_image_surface_create(cairo_format_t format, int width, int height) {
    return Real<&cairo_image_surface_create>(__func__)(format, width, height);
}
unsigned char* cairo_image_surface_get_data(cairo_surface_t* surface) {
    return Real<&cairo_image_surface_get_data>(__func__)(surface);
}
int cairo_image_surface_get_stride(cairo_surface_t* surface) {
    return Real<&cairo_image_surface_get_stride>(__func__)(surface);
}
void cairo_surface_flush(cairo_surface_t* surface) { Real<&cairo_surface_flush>(__func__)(surface); }
void cairo_surface_destroy(cairo_surface_t* surface) { Real<&cairo_surface_destroy>(__func__)(surface); }
cairo_t* cairo_create(cairo_surface_t* target) { return Real<&cairo_create>(__func__)(target); }
void cairo_scale(cairo_t* cr, double sx, double sy) { Real<&cairo_scale>(__func__)(cr, sx, sy); }
void cairo_destroy(cairo_t* cr) { Real<&cairo_destroy>(__func__)(cr); }

// GLib: freeing what librsvg hands back.
void g_object_unref(gpointer object) { Real<&g_object_unref>(__func__)(object); }
void g_error_free(GError* error) { Real<&g_error_free>(__func__)(error); }

}  // extern "C"
