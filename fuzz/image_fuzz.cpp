// libFuzzer target for the texture decoders: the input is an image file,
// tried as a PNG and then as a JPEG the way the resource cache tries a
// texture. A decoded texture's whole padded buffer is read, so a wrong size
// or a row outside it shows up under the sanitizers. The header-only reading
// of deferred textures runs on the same bytes: whenever both succeed they
// must agree on the sizes and the format the drawing relies on.
#include <cstdint>
#include <cstdlib>

#include "engine/files/Filesys.h"
#include "engine/Res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = RES.Init();
    (void)started;
    MemorySource source(data, size);
    tex2D* header = RES.PeekPNG(source, "peek");
    if (!header) header = RES.PeekJPG(source, "peek");
    if (header && header->pixels) abort();  // a header read decoded pixels
    tex2D* t = RES.DecodePNG(source, "fuzz");
    if (!t) t = RES.DecodeJPG(source, "fuzz");
    if (t && header &&
        (t->width != header->width || t->height != header->height || t->u != header->u || t->v != header->v ||
         t->pixelFormat != header->pixelFormat || t->bytesPerPixel != header->bytesPerPixel))
        abort();  // a deferred texture would be drawn with the wrong size or format
    RES.Free(header);
    if (t) {
        const size_t bytes = static_cast<size_t>(t->width) * t->height * t->bytesPerPixel;
        volatile unsigned sum = 0;
        for (size_t i = 0; i < bytes; i += 61) sum = sum + t->pixels[i];
        if (bytes) sum = sum + t->pixels[bytes - 1];
        RES.Free(t);
    }
    if (RES.Count(RES_TEXTURE) != 0) abort();  // a failed decode left a texture behind
    return 0;
}
