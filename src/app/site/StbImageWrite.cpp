// stb's PNG writer, compiled once for the site's native tools.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
