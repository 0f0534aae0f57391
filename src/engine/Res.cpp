/*
 * Keeps the game's textures and models in one counted list per kind and turns PNG and JPEG files
 * into padded texture images. Load looks for an existing node, else reads the file; New links a
 * node, Free drops a reference and Delete removes the node. Image data flows from a byte source
 * through RunPng or RunJpeg into a tex2D, whose pixels Upload hands to the draw backend. With
 * deferral on, Load reads just the header, TextureObject decodes at first use, and FrameDrawn
 * gives back textures long unused. Init must come before any load.
 */
#include "engine/Res.h"

// clang-format off
#include <cstdio>   // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/files/Faults.h"
#include "engine/files/Filesys.h"
#include "engine/Model.h"
#include "engine/Utils.h"
#include "engine/draw/Draw.h"

namespace {
// What each decoder said when it last failed, for the player's log.
char sPngWhy[256], sJpegWhy[256];
void TellTexture(const char* label);
}  // namespace

Resource RES;

resnode::~resnode() { free(name); }

tex2D::~tex2D() { free(pixels); }

// The smallest power of two not below n: 300 gives 512, 256 stays 256, and 0 gives 1. The second
// test in the loop stops at the top bit, where a further shift would give 0 and the loop would not
// end.
uint32_t PowerOfTwoAbove(uint32_t n) {
    uint32_t p = 1;
    while (p < n && p < 0x80000000u) p <<= 1;
    return p;
}

// Fills the padding with copies of the image's edge; texture filtering at the border would
// otherwise blend in the zeroed buffer. The image rows must already lie at the padded stride.
void PadImage(uint8_t* pixels, uint32_t imageWidth, uint32_t imageHeight, uint32_t width, uint32_t height,
              uint32_t bytesPerPixel) {
    if (!pixels || imageWidth == 0 || imageHeight == 0) return;
    const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
    if (width > imageWidth) {
        // Each row's edge pixel is repeated by doubling copies: a few large
        // memcpy calls a row instead of one per padding pixel.
        const size_t padBytes = static_cast<size_t>(width - imageWidth) * bytesPerPixel;
        for (uint32_t y = 0; y < imageHeight; ++y) {
            uint8_t* row = pixels + y * rowBytes;
            uint8_t* pad = row + static_cast<size_t>(imageWidth) * bytesPerPixel;
            memcpy(pad, pad - bytesPerPixel, bytesPerPixel);
            // Each pass copies what is filled so far. From 5 to 8 pixels of 3 bytes, 9 bytes are
            // wanted: 3 from the edge pixel, then 3, then the remaining 3.
            for (size_t filled = bytesPerPixel; filled < padBytes;) {
                size_t n = std::min(filled, padBytes - filled);
                memcpy(pad + filled, pad, n);
                filled += n;
            }
        }
    }
    // Runs after the sideways pass, as the row it repeats must include its own padding; that fills
    // the corner too.
    const uint8_t* lastRow = pixels + static_cast<size_t>(imageHeight - 1) * rowBytes;
    for (uint32_t y = imageHeight; y < height; ++y) memcpy(pixels + y * rowBytes, lastRow, rowBytes);
}

// ---------------------------------------------------------------------------
// The resource lists.

Resource::Resource() : heads(), tails(), error() {}

Resource::~Resource() { Release(); }

bool Resource::Fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(error, sizeof(error), format, args);
    va_end(args);
    return false;
}

// Each list starts with a sentinel node that holds no resource; head and tail both point at it
// while the list is empty. Releasing first lets a second Init start over without leaking the old
// lists.
bool Resource::Init() {
    Release();
    for (int k = 0; k < RES_KINDS; ++k) {
        heads[k] = new resnode();
        tails[k] = heads[k];
    }
    error[0] = 0;
    return true;
}

// Deletes what is left whatever its count, so pointers still held to a resource are dead
// afterwards. The heads become null, which Find, New and Count take to mean not initialised.
void Resource::Release() {
    for (int k = 0; k < RES_KINDS; ++k) {
        if (!heads[k]) continue;
        while (heads[k]->next) Delete(heads[k]->next);
        delete heads[k];
        heads[k] = tails[k] = nullptr;
    }
}

// Makes an empty node at the tail with a count of 1, the reference of whoever asked. Duplicates
// are not looked for here; Load calls Find first.
resnode* Resource::New(const char* name, unsigned kind) {
    resnode* node = nullptr;
    if (kind == RES_TEXTURE)
        node = new tex2D();
    else if (kind == RES_MODEL)
        node = new model3D();
    else {
        Fail("Invalid resource (%s) type <%i>.", name ? name : "", static_cast<int>(kind));
        return nullptr;
    }
    if (!heads[kind]) {
        delete node;
        Fail("Resources not initialised: <%s> not created.", name ? name : "");
        return nullptr;
    }
    node->kind = static_cast<int32_t>(kind);
    strcopy(node->name, name);
    node->count = 1;
    node->previous = tails[kind];
    tails[kind]->next = node;
    tails[kind] = node;
    return node;
}

// A linear search from the node after the sentinel. The count is left alone, so a caller that
// keeps the result must raise it, as Load does.
resnode* Resource::Find(const char* name, unsigned kind) {
    if (!name || kind >= RES_KINDS || !heads[kind]) return nullptr;
    for (resnode* n = heads[kind]->next; n; n = n->next)
        if (n->name && strcmp(n->name, name) == 0) return n;
    return nullptr;
}

unsigned Resource::Count(unsigned kind) const {
    if (kind >= RES_KINDS || !heads[kind]) return 0;
    unsigned count = 0;
    for (resnode* n = heads[kind]->next; n; n = n->next) ++count;
    return count;
}

// Returns a counted reference that Free must give back; a second Load of the same label finds the
// node and raises its count. A model's key joins file and model name, such as a|b, so that two
// models of one file are separate resources.
resnode* Resource::Load(const char* name, unsigned kind, void* extra) {
    if (!name) return nullptr;
    if (kind != RES_TEXTURE && kind != RES_MODEL) {
        Fail("Invalid resource (%s) type <%i>.", name, static_cast<int>(kind));
        return nullptr;
    }
    // The key is built in our own buffer: the loaders below use stradd too.
    char key[1024];
    if (extra)
        snprintf(key, sizeof(key), "%s|%s", name, static_cast<const char*>(extra));
    else
        snprintf(key, sizeof(key), "%s", name);

    if (resnode* found = Find(key, kind)) {
        ++found->count;
        return found;
    }
    if (!heads[kind]) {
        Fail("Resources not initialised: <%s> not loaded.", key);
        return nullptr;
    }

    if (kind == RES_MODEL) {
        const char* model = extra ? static_cast<const char*>(extra) : "";
        resnode* m = LoadQXR(name, model);
        if (!m) Fail("<%s|%s> model not loaded.", name, model);
        return m;
    }

    // Cleared so that a reason left from an earlier file cannot be given for this one.
    FILESYS.error[0] = 0;
    sPngWhy[0] = sJpegWhy[0] = 0;
    // Takes just size and format now. The node has no texture object yet; TextureObject makes it
    // at first use. An unreadable header falls through to the full decode, which also yields the
    // error text.
    if (deferTextures_) {
        if (tex2D* texture = ReadImageHeader(name)) {
            texture->deferred = true;
            texture->reloadable = true;
            return texture;
        }
    }
    tex2D* texture = ReadPNG(name);
    if (!texture) texture = ReadJPG(name);
    if (!texture) {
        // An archive that could not be indexed is the cause to name.
        char fileError[1024];
        // Copied before TellTexture, which opens the file again and may change FILESYS.error.
        snprintf(fileError, sizeof(fileError), "%s", FILESYS.error);
        TellTexture(name);
        if (fileError[0] && FILESYS.ArchiveError()[0])
            Fail("<%s> texture not loaded. %s", name, fileError);
        else
            Fail("<%s> texture not loaded.", name);
        return nullptr;
    }
    Upload(texture);
    return texture;
}

// Reads a PNG's size without decoding or making a node. The first 24 bytes hold the signature (8),
// the header chunk's length (4) and type (4), then width and height, big-endian, at 16 and 20. A
// JPEG gives false.
bool Resource::PeekImageSize(const char* label, uint32_t& width, uint32_t& height) {
    unsigned long id = label ? FILESYS.GetFileId(label) : 0;
    if (!id) return false;
    FileHandle* handle = FILESYS.Open(id);
    if (!handle) return false;
    unsigned char header[24];
    unsigned long got = FILESYS.Read(header, sizeof(header), sizeof(header), handle);
    FILESYS.Close(handle);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got != sizeof(header) || memcmp(header, kSignature, 8) != 0 || memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    auto big = [](const unsigned char* p) {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    };
    width = big(header + 16);
    height = big(header + 20);
    return width > 0 && height > 0 && width <= kMaxTextureSide && height <= kMaxTextureSide;
}

// The pixels are freed once the backend has them, so the node keeps its size, format and texture
// name but no image to read back.
void Resource::Upload(tex2D* texture) {
    draw::Backend& d = draw::Current();
    texture->textureName = d.CreateTexture();
    d.UploadTexture(texture->textureName, texture->width, texture->height, texture->pixelFormat, texture->pixels);
    free(texture->pixels);
    texture->pixels = nullptr;
}

// Gives up one reference; the last one deletes the resource, so the caller must not use the
// pointer afterwards.
void Resource::Free(resnode* resource) {
    if (!resource) return;
    if (--resource->count <= 0) Delete(resource);
}

// Takes the node out without freeing it. Removing the last one moves the tail back, to the
// sentinel when the list becomes empty; otherwise New would append to a freed node.
void Resource::Unlink(resnode* resource) {
    unsigned kind = static_cast<unsigned>(resource->kind);
    if (resource->previous) resource->previous->next = resource->next;
    if (resource->next) resource->next->previous = resource->previous;
    if (kind < RES_KINDS && tails[kind] == resource) tails[kind] = resource->previous;
    resource->next = resource->previous = nullptr;
}

int Resource::Delete(resnode* resource) {
    if (!resource) return -1;
    if (resource->kind == RES_TEXTURE) {
        tex2D* texture = static_cast<tex2D*>(resource);
        if (texture->textureName) draw::Current().DeleteTexture(texture->textureName);
        Unlink(resource);
        delete texture;
        return 0;
    }
    if (resource->kind == RES_MODEL) {
        Unlink(resource);
        delete static_cast<model3D*>(resource);
        return 0;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Decoders. The decoding libraries report errors by longjmp; everything the
// jump must see lives in a job record reached through a pointer, and no C++
// object with a destructor stands between setjmp and the library calls.

namespace {

// The padded size, u, v and format of an image; false when it is empty or
// too large.
bool SizeImage(tex2D* t, uint32_t imageWidth, uint32_t imageHeight, int format, int bytesPerPixel) {
    if (imageWidth == 0 || imageHeight == 0 || imageWidth > kMaxTextureSide || imageHeight > kMaxTextureSide)
        return false;
    t->pixelFormat = format;
    t->bytesPerPixel = bytesPerPixel;
    // An image of 300 x 200 is stored as 512 x 256, with u = 300 / 512 = 0.586 and v = 200 / 256 =
    // 0.781 marking where the image ends.
    uint32_t w = PowerOfTwoAbove(imageWidth), h = PowerOfTwoAbove(imageHeight);
    t->width = static_cast<int32_t>(w);
    t->height = static_cast<int32_t>(h);
    t->u = static_cast<float>(imageWidth) / static_cast<float>(w);
    t->v = static_cast<float>(imageHeight) / static_cast<float>(h);
    return true;
}

// The padded buffer for an image, sized as above.
bool AllocateImage(tex2D* t, uint32_t imageWidth, uint32_t imageHeight, int format, int bytesPerPixel) {
    if (!SizeImage(t, imageWidth, imageHeight, format, bytesPerPixel)) return false;
    free(t->pixels);
    t->pixels = static_cast<uint8_t*>(
        calloc(static_cast<size_t>(t->width) * static_cast<size_t>(t->height), static_cast<size_t>(bytesPerPixel)));
    return t->pixels != nullptr;
}

// Sequential reads from a byte source, as the decoders want them.
struct Stream {
    ByteSource* source;
    uint32_t position;

    // Up to n bytes; the count read (0 at the end).
    unsigned long Read(void* buffer, unsigned long n) {
        const uint32_t length = source->Length();
        const uint32_t left = position < length ? length - position : 0;
        if (n > left) n = left;
        if (n == 0 || !source->ReadAt(position, buffer, static_cast<uint32_t>(n))) return 0;
        position += static_cast<uint32_t>(n);
        return n;
    }
};

// Zeroed when allocated, so the cleanup can tell from the pointers how far decoding got. It lives
// on the heap because locals changed after setjmp are indeterminate after the jump.
struct PngJob {
    Stream stream;
    png_structp png;
    png_infop info;
    tex2D* texture;
    png_bytep* rows;
    tex2D* into;      // decode into this node instead of a new one
    bool headerOnly;  // stop after the header: sizes and format, no pixels
};

// libpng takes no short count, so anything less than n bytes is an error; png_error does not
// return.
void PngRead(png_structp png, png_bytep buffer, png_size_t n) {
    Stream* stream = static_cast<Stream*>(png_get_io_ptr(png));
    if (stream->Read(buffer, n) != n) png_error(png, "file truncated");
}

// Must not return to libpng, so after noting the message it jumps to the setjmp in DecodePng.
void PngError(png_structp png, png_const_charp message) {
    snprintf(sPngWhy, sizeof(sPngWhy), "damaged PNG data (%s)", message ? message : "");
    longjmp(png_jmpbuf(png), 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Decodes into job->texture; false on any error (the caller cleans up).
bool DecodePng(PngJob* job, const char* label) {
    if (setjmp(png_jmpbuf(job->png))) return false;
    png_set_read_fn(job->png, &job->stream, PngRead);
    png_set_sig_bytes(job->png, 8);
    png_set_user_limits(job->png, kMaxTextureSide, kMaxTextureSide);
    png_read_info(job->png, job->info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(job->png, job->info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);

    // Everything becomes 8-bit RGB or RGBA.
    if (depth == 16) png_set_strip_16(job->png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(job->png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(job->png);
    if (png_get_valid(job->png, job->info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(job->png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(job->png);
    png_set_interlace_handling(job->png);
    // Works out the output layout from the conversions asked for above, so it must follow them and
    // precede the questions about channels and depth.
    png_read_update_info(job->png, job->info);

    int channels = png_get_channels(job->png, job->info);
    if (png_get_bit_depth(job->png, job->info) != 8 || (channels != 3 && channels != 4)) return false;

    // New links the node into the list before a pixel is read; on a later failure Discard takes it
    // out again.
    job->texture = job->into ? job->into : static_cast<tex2D*>(RES.New(label, RES_TEXTURE));
    if (!job->texture) return false;
    const int format = channels == 3 ? draw::kRGB : draw::kRGBA;
    if (job->headerOnly) return SizeImage(job->texture, width, height, format, channels);
    if (!AllocateImage(job->texture, width, height, format, channels)) return false;

    job->rows = static_cast<png_bytep*>(calloc(height, sizeof(png_bytep)));
    if (!job->rows) return false;
    const size_t rowBytes = static_cast<size_t>(job->texture->width) * static_cast<size_t>(channels);
    // Rows are spaced by the padded width, not the image's, so the image lands in the corner of
    // the larger buffer. For 300 pixels of RGB padded to 512 the step is 1536 bytes.
    for (png_uint_32 j = 0; j < height; ++j) job->rows[j] = job->texture->pixels + j * rowBytes;
    png_read_image(job->png, job->rows);
    png_read_end(job->png, nullptr);
    PadImage(job->texture->pixels, width, height, static_cast<uint32_t>(job->texture->width),
             static_cast<uint32_t>(job->texture->height), static_cast<uint32_t>(channels));
    return true;
}

// The manager comes first so that the library's pointer to it can be cast back to the whole
// record.
struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX] = "";
    info->err->format_message(info, message);
    snprintf(sJpegWhy, sizeof(sJpegWhy), "damaged JPEG data (%s)", message);
    longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void JpegMessage(j_common_ptr) {}

const size_t kJpegChunk = 4096;

struct JpegSource {
    jpeg_source_mgr manager;
    Stream stream;
    JOCTET buffer[kJpegChunk];
    bool ranOut;  // the image ended before its data did
};

void JpegInitSource(j_decompress_ptr) {}

boolean JpegFill(j_decompress_ptr info) {
    JpegSource* src = reinterpret_cast<JpegSource*>(info->src);
    unsigned long n = src->stream.Read(src->buffer, kJpegChunk);
    if (n == 0) {
        // The data ran out: end the image with a fake end marker, as the
        // library's own file source does.
        WARNMS(info, JWRN_JPEG_EOF);
        src->ranOut = true;
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        n = 2;
    }
    src->manager.next_input_byte = src->buffer;
    src->manager.bytes_in_buffer = n;
    return TRUE;
}

// Skips by using up whole buffers. For 5000 bytes with 4096 waiting, one refill is done and 904
// more are passed over. Past the end of the data each refill still gives two bytes, so the loop
// comes to an end.
void JpegSkip(j_decompress_ptr info, long n) {
    if (n <= 0) return;
    JpegSource* src = reinterpret_cast<JpegSource*>(info->src);
    while (n > static_cast<long>(src->manager.bytes_in_buffer)) {
        n -= static_cast<long>(src->manager.bytes_in_buffer);
        JpegFill(info);
    }
    src->manager.next_input_byte += n;
    src->manager.bytes_in_buffer -= static_cast<size_t>(n);
}

void JpegTerm(j_decompress_ptr) {}

struct JpegJob {
    jpeg_decompress_struct info;
    JpegError error;
    JpegSource source;
    tex2D* texture;
    bool created;
    tex2D* into;      // as in PngJob
    bool headerOnly;
};

bool DecodeJpeg(JpegJob* job, const char* label) {
    job->info.err = jpeg_std_error(&job->error.manager);
    job->error.manager.error_exit = JpegErrorExit;
    job->error.manager.output_message = JpegMessage;
    // Set before the decompressor is created, since creating it can already fail through the
    // handler.
    if (setjmp(job->error.jump)) return false;
    jpeg_create_decompress(&job->info);
    job->created = true;
    job->source.manager.init_source = JpegInitSource;
    job->source.manager.fill_input_buffer = JpegFill;
    job->source.manager.skip_input_data = JpegSkip;
    job->source.manager.resync_to_restart = jpeg_resync_to_restart;
    job->source.manager.term_source = JpegTerm;
    job->source.manager.bytes_in_buffer = 0;
    job->source.manager.next_input_byte = nullptr;
    // The source is attached after jpeg_create_decompress, which clears the record apart from its
    // error manager.
    job->info.src = &job->source.manager;

    if (jpeg_read_header(&job->info, TRUE) != JPEG_HEADER_OK) return false;
    if (job->info.image_width > kMaxTextureSide || job->info.image_height > kMaxTextureSide) return false;
    job->info.out_color_space = JCS_RGB;  // gray images come out as RGB too
    if (job->headerOnly)
        jpeg_calc_output_dimensions(&job->info);
    else
        jpeg_start_decompress(&job->info);
    if (job->info.output_components != 3) return false;

    job->texture = job->into ? job->into : static_cast<tex2D*>(RES.New(label, RES_TEXTURE));
    if (!job->texture) return false;
    const uint32_t width = job->info.output_width, height = job->info.output_height;
    if (job->headerOnly) return SizeImage(job->texture, width, height, draw::kRGB, 3);
    if (!AllocateImage(job->texture, width, height, draw::kRGB, 3)) return false;
    const size_t rowBytes = static_cast<size_t>(job->texture->width) * 3;
    while (job->info.output_scanline < height) {
        JSAMPROW row = job->texture->pixels + job->info.output_scanline * rowBytes;
        if (jpeg_read_scanlines(&job->info, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&job->info);
    PadImage(job->texture->pixels, width, height, static_cast<uint32_t>(job->texture->width),
             static_cast<uint32_t>(job->texture->height), 3);
    return true;
}

// Why a texture's file gave no image, in a few words.
std::string TextureFault(const char* label) {
    unsigned long id = label ? FILESYS.GetFileId(label) : 0;
    if (!id) return "not in the file table";
    FileHandle* handle = FILESYS.Open(id);
    if (!handle) return FILESYS.OpenFault();
    unsigned char head[8] = {0};
    long length = FILESYS.GetLength(handle);
    unsigned long got = FILESYS.Read(head, sizeof(head), sizeof(head), handle);
    FILESYS.Close(handle);
    if (length == 0) return "an empty file";
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool png = got == 8 && memcmp(head, kPng, 8) == 0;
    const bool jpeg = got >= 2 && head[0] == 0xFF && head[1] == 0xD8;
    if (!png && !jpeg) return "neither a PNG nor a JPEG image";
    // A damaged PNG is also tried as a JPEG, so both texts may be set; the signature decides which
    // one applies.
    const char* said = png ? sPngWhy : sJpegWhy;
    if (said[0]) return said;
    // Reached when a decoder refused without an error message, for example a JPEG wider than
    // kMaxTextureSide.
    return png ? "a PNG image the game cannot show" : "a JPEG image the game cannot show";
}

// Tells the player once per file that a texture cannot be shown.
void TellTexture(const char* label) {
    const std::string why = TextureFault(label);
    unsigned long id = label ? FILESYS.GetFileId(label) : 0;
    const char* path = id ? FILESYS.GetPath(id) : nullptr;
    faults::Tell("Texture", path ? path : label, "not loaded", why.c_str());
}

FileHandle* OpenLabel(const char* label) {
    if (!label) return nullptr;
    unsigned long id = FILESYS.GetFileId(label);
    if (!id) return nullptr;
    return FILESYS.Open(id);
}

// What `read(source)` makes of the file of a label; null when no file opens.
template <class Read>
tex2D* ReadLabel(const char* label, Read read) {
    FileHandle* handle = OpenLabel(label);
    if (!handle) return nullptr;
    FileSource source(handle);
    tex2D* texture = read(source);
    FILESYS.Close(handle);
    return texture;
}

}  // namespace

unsigned long PNG_ReadFunction(void* buffer, unsigned long n) { return FILESYS.Read(buffer, n, n, nullptr); }

unsigned long JPEG_ReadFunction(FileHandle* handle, void* buffer, unsigned long n) {
    return FILESYS.Read(buffer, n, n, handle);
}

tex2D* Resource::RunPng(ByteSource& source, const char* name, tex2D* into, bool headerOnly) {
    png_byte signature[8];
    // Other formats are turned away here before anything is allocated, and the node passed in is
    // not touched.
    if (!source.ReadAt(0, signature, sizeof(signature)) || png_sig_cmp(signature, 0, sizeof(signature)) != 0)
        return nullptr;
    PngJob* job = static_cast<PngJob*>(calloc(1, sizeof(PngJob)));
    if (!job) return nullptr;
    job->stream.source = &source;
    job->stream.position = sizeof(signature);
    job->into = into;
    job->headerOnly = headerOnly;
    job->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (job->png) job->info = png_create_info_struct(job->png);
    bool ok = job->png && job->info && DecodePng(job, name);
    if (job->png) png_destroy_read_struct(&job->png, job->info ? &job->info : nullptr, nullptr);
    free(job->rows);
    tex2D* texture = job->texture;
    free(job);
    return ok ? texture : Discard(texture, into);
}

// Has no signature test of its own: data that is not JPEG fails in jpeg_read_header and comes back
// through the error handler.
tex2D* Resource::RunJpeg(ByteSource& source, const char* name, tex2D* into, bool headerOnly) {
    JpegJob* job = static_cast<JpegJob*>(calloc(1, sizeof(JpegJob)));
    if (!job) return nullptr;
    job->source.stream.source = &source;
    job->source.stream.position = 0;
    job->into = into;
    job->headerOnly = headerOnly;
    bool ok = DecodeJpeg(job, name);
    // The rows past a cut are grey: the image is shown, and the cut told.
    if (ok && !headerOnly && job->source.ranOut) {
        unsigned long id = name ? FILESYS.GetFileId(name) : 0;
        const char* path = id ? FILESYS.GetPath(id) : nullptr;
        faults::Tell("Texture", path ? path : name, "shown in part", "the file is cut short");
    }
    if (job->created) jpeg_destroy_decompress(&job->info);
    tex2D* texture = job->texture;
    free(job);
    return ok ? texture : Discard(texture, into);
}

// Ends a failed run and returns null in each case. A node made by the run is deleted; one passed
// in belongs to others, so it stays in its list and loses just its half-written pixels.
tex2D* Resource::Discard(tex2D* texture, tex2D* into) {
    if (texture && texture != into) Delete(texture);
    if (into) {
        free(into->pixels);
        into->pixels = nullptr;
    }
    return nullptr;
}

tex2D* Resource::DecodePNG(ByteSource& source, const char* name) { return RunPng(source, name, nullptr, false); }

tex2D* Resource::DecodeJPG(ByteSource& source, const char* name) { return RunJpeg(source, name, nullptr, false); }

tex2D* Resource::PeekPNG(ByteSource& source, const char* name) { return RunPng(source, name, nullptr, true); }

tex2D* Resource::PeekJPG(ByteSource& source, const char* name) { return RunJpeg(source, name, nullptr, true); }

tex2D* Resource::ReadPNG(const char* label) {
    return ReadLabel(label, [&](FileSource& source) { return DecodePNG(source, label); });
}

tex2D* Resource::ReadJPG(const char* label) {
    return ReadLabel(label, [&](FileSource& source) { return DecodeJPG(source, label); });
}

// Both tries can share one source: reads name their position, so the second run starts at the
// beginning again.
tex2D* Resource::ReadImageHeader(const char* label) {
    return ReadLabel(label, [&](FileSource& source) {
        tex2D* texture = PeekPNG(source, label);
        return texture ? texture : PeekJPG(source, label);
    });
}

// Decodes into the node itself, so that its address, list place and count stay as they are for the
// objects that hold it.
bool Resource::DecodeDeferred(tex2D* texture) {
    return ReadLabel(texture->name, [&](FileSource& source) {
        tex2D* decoded = RunPng(source, texture->name, texture, false);
        return decoded ? decoded : RunJpeg(source, texture->name, texture, false);
    }) != nullptr;
}

// To be asked at each draw: it marks the texture as used in this frame and makes the texture
// object if it was put off or given back. 0 means there is no image to show.
uint32_t Resource::TextureObject(tex2D* texture) {
    if (!texture) return 0;
    texture->lastDrawn = frame_;
    if (texture->deferred) {
        // Cleared before the attempt, so a file that fails is not decoded again on every draw.
        texture->deferred = false;
        sPngWhy[0] = sJpegWhy[0] = 0;
        if (DecodeDeferred(texture)) {
            Upload(texture);
        } else {
            // The header read well at load, the pixels do not: the image
            // stays without texture object and says so once.
            Fail("<%s> texture not loaded.", texture->name);
            TellTexture(texture->name);
            texture->reloadable = false;
        }
    }
    return texture->textureName;
}

// Expects one call per video frame, as idle times are counted in these calls. The list is walked
// once in kSweepFrames calls, not each time.
void Resource::FrameDrawn() {
    ++frame_;
    if (frame_ % kSweepFrames == 0) GiveBackIdleTextures(kIdleFrames);
}

// Deletes the backend's object but keeps the node, so pointers to it stay valid and the next
// TextureObject decodes the file again. Returns how many were given back.
unsigned Resource::GiveBackIdleTextures(uint32_t frames) {
    if (!heads[RES_TEXTURE]) return 0;
    unsigned given = 0;
    for (resnode* n = heads[RES_TEXTURE]->next; n; n = n->next) {
        tex2D* texture = static_cast<tex2D*>(n);
        if (!texture->reloadable || texture->deferred || !texture->textureName) continue;
        // With a limit of 60, a texture last drawn in frame 100 is kept at frame 159 and given
        // back at 160.
        if (frame_ - texture->lastDrawn < frames) continue;
        draw::Current().DeleteTexture(texture->textureName);
        texture->textureName = 0;
        texture->deferred = true;
        ++given;
    }
    return given;
}
