/*
 * Compresses raw pixel rows into JPEG bytes held in memory. EncodeJPEG checks the sizes, then Run
 * drives libjpeg one row at a time, and libjpeg calls back into the destination functions, which
 * pass its output on to the Bytes vector in pieces. A fatal libjpeg error jumps back into Run
 * instead of ending the process, so EncodeJPEG can still release the compressor and return an
 * empty result.
 */
#include "datagen/jpeg_writer.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on

#include <csetjmp>

namespace datagen {

namespace {

const size_t kChunk = 4096;

// The manager must stay the first member: libjpeg hands back only a pointer to it, which the
// callbacks cast to the whole struct. Error below relies on the same layout.
struct Destination {
    jpeg_destination_mgr manager;
    Bytes* out;
    JOCTET buffer[kChunk];
};

void InitDestination(j_compress_ptr info) {
    Destination* d = reinterpret_cast<Destination*>(info->dest);
    d->manager.next_output_byte = d->buffer;
    d->manager.free_in_buffer = kChunk;
}

// Called when the buffer is full, so all kChunk bytes are taken whatever free_in_buffer says.
boolean EmptyBuffer(j_compress_ptr info) {
    Destination* d = reinterpret_cast<Destination*>(info->dest);
    d->out->insert(d->out->end(), d->buffer, d->buffer + kChunk);
    d->manager.next_output_byte = d->buffer;
    d->manager.free_in_buffer = kChunk;
    return TRUE;
}

// The last piece is what has been filled so far: with 1000 bytes still free, 4096 - 1000 = 3096
// are appended.
void TermDestination(j_compress_ptr info) {
    Destination* d = reinterpret_cast<Destination*>(info->dest);
    d->out->insert(d->out->end(), d->buffer, d->buffer + (kChunk - d->manager.free_in_buffer));
}

struct Error {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg requires that error_exit does not return.
void ErrorExit(j_common_ptr info) { longjmp(reinterpret_cast<Error*>(info->err)->jump, 1); }

void Message(j_common_ptr) {}

struct Job {
    jpeg_compress_struct info;
    Error error;
    Destination destination;
    bool created;
};

bool Run(Job* job, uint32_t width, uint32_t height, int components, const uint8_t* pixels, int quality) {
    job->info.err = jpeg_std_error(&job->error.manager);
    job->error.manager.error_exit = ErrorExit;
    job->error.manager.output_message = Message;
    if (setjmp(job->error.jump)) return false;
    jpeg_create_compress(&job->info);
    job->created = true;
    job->destination.manager.init_destination = InitDestination;
    job->destination.manager.empty_output_buffer = EmptyBuffer;
    job->destination.manager.term_destination = TermDestination;
    job->info.dest = &job->destination.manager;
    job->info.image_width = width;
    job->info.image_height = height;
    job->info.input_components = components;
    job->info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&job->info);
    jpeg_set_quality(&job->info, quality, TRUE);
    jpeg_start_compress(&job->info, TRUE);
    const size_t rowBytes = static_cast<size_t>(width) * components;
    while (job->info.next_scanline < height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + job->info.next_scanline * rowBytes);
        jpeg_write_scanlines(&job->info, &row, 1);
    }
    jpeg_finish_compress(&job->info);
    return true;
}

}  // namespace

Bytes EncodeJPEG(uint32_t width, uint32_t height, int components, const std::vector<uint8_t>& pixels, int quality) {
    Bytes out;
    if ((components != 1 && components != 3) || width == 0 || height == 0 ||
        pixels.size() != static_cast<size_t>(width) * height * components)
        return out;
    // The parentheses zero the struct, so created stays false until Run has made a compressor to
    // destroy.
    Job* job = new Job();
    job->destination.out = &out;
    bool ok = Run(job, width, height, components, pixels.data(), quality);
    if (job->created) jpeg_destroy_compress(&job->info);
    delete job;
    if (!ok) out.clear();
    return out;
}

}  // namespace datagen
