// The resource manager: textures and models shared by name and counted by
// reference. A resource is created on its first request, every further
// request of the same kind and name adds a reference, and the last Free
// deletes it. Textures come from PNG or JPEG files of the file table, padded
// to power-of-two sizes and uploaded to OpenGL once; models come from model
// archives (engine/Model.h).
#pragma once

#include <cstdint>

struct FileHandle;
class ByteSource;

// Resource kinds.
enum {
    RES_TEXTURE = 0,
    RES_MODEL = 1,
    RES_KINDS = 3  // a third list exists and stays empty
};

// The common part of every resource.
struct resnode {
    int32_t kind;     // 0 texture, 1 model
    char* name;       // owned: a texture's file label, or "archive label|model name"
    int32_t count;    // references
    resnode* next;
    resnode* previous;

    resnode() : kind(0), name(nullptr), count(0), next(nullptr), previous(nullptr) {}
    virtual ~resnode();  // frees the name
    resnode(const resnode&) = delete;
    resnode& operator=(const resnode&) = delete;
};

// A shared texture. The pixel buffer holds the padded image between decoding
// and upload only; afterwards the texture is its OpenGL object, its sizes and
// the fractions u, v of it that the image covers. A deferred texture has its
// sizes and format from the file's header but no pixels and no OpenGL object
// yet: Resource::TextureObject decodes and uploads it when it is first drawn.
struct tex2D : resnode {
    uint32_t textureName;  // OpenGL texture object (0 when none was made)
    int32_t width, height; // padded: the smallest powers of two not below the image
    float u, v;            // image width / width, image height / height
    int32_t pixelFormat;   // draw::kRGB or draw::kRGBA (the GL values)
    int32_t bytesPerPixel; // 3 or 4
    uint8_t* pixels;       // rows top first; null after upload
    bool deferred;         // read from the header only; decoded when first drawn
    bool reloadable;       // loaded from its header: can be decoded again
    uint32_t lastDrawn;    // the resource manager's frame when last bound

    tex2D()
        : textureName(0),
          width(0),
          height(0),
          u(0),
          v(0),
          pixelFormat(0),
          bytesPerPixel(0),
          pixels(nullptr),
          deferred(false),
          reloadable(false),
          lastDrawn(0) {}
    ~tex2D() override;  // frees the pixels (the GL object goes in Resource::Delete)
};

// The largest image side the decoders accept; bigger images are refused so a
// damaged header cannot ask for gigabytes.
const uint32_t kMaxTextureSide = 4096;

// Smallest power of two (1, 2, 4 ...) not below n; 1 for 0.
uint32_t PowerOfTwoAbove(uint32_t n);

// Fills the padding of an image of imageWidth x imageHeight pixels stored at
// the top left of a buffer of width x height pixels: every row's last pixel
// is repeated to the right edge, then the last image row (already padded) to
// the bottom, so filtering at the image's border sees only its own colours.
void PadImage(uint8_t* pixels, uint32_t imageWidth, uint32_t imageHeight, uint32_t width, uint32_t height,
              uint32_t bytesPerPixel);

class Resource {
public:
    Resource();
    ~Resource();

    // Creates the three list sentinels. Calling it again first releases
    // everything.
    bool Init();
    // Deletes every resource of every list, then the sentinels. Safe twice.
    void Release();

    // The resource of that kind and name, created on first request (a
    // texture is decoded and uploaded; a model is read from the archive
    // named by name, extra being the model's name in it). Adds a reference
    // to an existing one. Null with a message on failure, null for a null
    // name.
    resnode* Load(const char* name, unsigned kind, void* extra = nullptr);
    // With deferral on, a texture whose file header reads well is loaded
    // from the header alone (sizes, u, v and format as the full decode gives
    // them) and decoded and uploaded by TextureObject when it is first drawn:
    // the screens and characters that are never shown cost no decoding and
    // no texture memory. A file whose header cannot be read is decoded at
    // once, so it fails in Load with the message as before. Off by default.
    void DeferTextures(bool on) { deferTextures_ = on; }
    // The OpenGL texture object to bind for a texture, decoding and
    // uploading a deferred one first. 0 for null, and for a deferred texture
    // whose pixels cannot be decoded (its message is left in error and
    // printed on stderr once; it draws untextured).
    uint32_t TextureObject(tex2D* texture);
    // Ends a drawn frame. Every kSweepFrames frames, a texture loaded from
    // its header whose image was not bound for kIdleFrames frames (a screen
    // or a contestant no longer shown) gives its OpenGL storage back and is
    // deferred again: decoded and uploaded anew when next drawn. So the
    // driver's texture storage holds what was drawn lately, not everything
    // ever shown.
    void FrameDrawn();
    // Gives back the storage of every such texture not bound for `frames`
    // frames now; how many were given back.
    unsigned GiveBackIdleTextures(uint32_t frames);
    static const uint32_t kSweepFrames = 256;
    static const uint32_t kIdleFrames = 1800;
    // The pixel size of the PNG image behind a label, from its header alone
    // (nothing decoded); false for anything that is not a readable PNG
    // within the size limit.
    bool PeekImageSize(const char* label, uint32_t& width, uint32_t& height);
    // An empty tex2D (kind 0) or model3D (kind 1) appended to its list with
    // the name and one reference; any other kind: null with a message.
    resnode* New(const char* name, unsigned kind);
    // The first resource of that kind and name, or null. No reference added.
    resnode* Find(const char* name, unsigned kind);
    // Drops one reference; deletes the resource with the last one.
    void Free(resnode* resource);
    // Unlinks and destroys a resource (and its GL texture). 0 when deleted,
    // -1 for a null node or an unknown kind.
    int Delete(resnode* resource);

    // Decoders (no OpenGL): the texture of that label decoded into a new
    // tex2D with its padded pixels, or null when the file is missing, is not
    // of that format, or is damaged. They leave no message of their own;
    // Load adds "<%s> texture not loaded.".
    tex2D* ReadPNG(const char* label);
    tex2D* ReadJPG(const char* label);
    // The same from any byte source (a file of the table, or memory); the
    // new texture is named name.
    tex2D* DecodePNG(ByteSource& source, const char* name);
    tex2D* DecodeJPG(ByteSource& source, const char* name);
    // The header alone: a new tex2D with sizes, u, v and format and no
    // pixels, or null when the source is no readable PNG (JPEG) image.
    tex2D* PeekPNG(ByteSource& source, const char* name);
    tex2D* PeekJPG(ByteSource& source, const char* name);

    // Reads one model of a model archive into a new model3D (engine/Model.h).
    resnode* LoadQXR(const char* label, const char* model);

    // Number of resources of a kind (tests and diagnostics).
    unsigned Count(unsigned kind) const;

    resnode* heads[RES_KINDS];  // sentinels, created by Init
    resnode* tails[RES_KINDS];  // last node of each list (the sentinel when empty)
    char error[1024];

private:
    void Upload(tex2D* texture);
    tex2D* ReadImageHeader(const char* label);
    bool DecodeDeferred(tex2D* texture);
    // The decoders' one path: into a new node (into null) or into a deferred
    // one, the whole image or the header alone.
    tex2D* RunPng(ByteSource& source, const char* name, tex2D* into, bool headerOnly);
    tex2D* RunJpeg(ByteSource& source, const char* name, tex2D* into, bool headerOnly);
    // After a failed decode: deletes a new node, empties a deferred one.
    tex2D* Discard(tex2D* texture, tex2D* into);
    bool deferTextures_ = false;
    uint32_t frame_ = 0;
    void Unlink(resnode* resource);
    bool Fail(const char* format, ...);
};

extern Resource RES;

// Data sources of the decoders: filesys::Read into the decoder's buffer.
// PNG reads from the file table's current handle, JPEG from the handle the
// decoder was given.
unsigned long PNG_ReadFunction(void* buffer, unsigned long n);
unsigned long JPEG_ReadFunction(FileHandle* handle, void* buffer, unsigned long n);
