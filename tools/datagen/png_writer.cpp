/*
 * Encodes images as PNG in memory through libpng. EncodePNG checks the sample count, creates the
 * libpng structs and lets Run write header, palette or transparency, and rows; WriteToBytes
 * collects the output. Run holds the setjmp target for libpng's errors, while the structs belong
 * to EncodePNG, which frees them on success and failure alike. EncodePNG8 only widens its bytes
 * and hands over to EncodePNG.
 */
#include "datagen/png_writer.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace datagen {

namespace {

void WriteToBytes(png_structp png, png_bytep data, png_size_t n) {
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Nothing to do, since WriteToBytes keeps no buffer of its own.
void Flush(png_structp) {}

// libpng does not allow an error handler to return, so this jumps to the setjmp in Run, which
// reports failure.
void Error(png_structp png, png_const_charp) { longjmp(png_jmpbuf(png), 1); }

void Warning(png_structp, png_const_charp) {}

// Packs one row of samples into PNG row bytes (big-endian 16-bit samples,
// sub-byte samples packed from the high bits).
void PackRow(const PngImage& image, uint32_t y, std::vector<uint8_t>& row) {
    const size_t perRow = static_cast<size_t>(image.width) * PngChannels(image.colourType);
    const uint16_t* s = image.samples.data() + y * perRow;
    // The sub-byte branch below ORs samples into place, so bits left from the previous row must be
    // cleared first.
    std::fill(row.begin(), row.end(), 0);
    if (image.bitDepth == 16) {
        for (size_t i = 0; i < perRow; ++i) {
            row[2 * i] = static_cast<uint8_t>(s[i] >> 8);
            row[2 * i + 1] = static_cast<uint8_t>(s[i]);
        }
    } else if (image.bitDepth == 8) {
        for (size_t i = 0; i < perRow; ++i) row[i] = static_cast<uint8_t>(s[i]);
    } else {
        // At depth 2 the samples 1, 2, 3, 0 get the shifts 6, 4, 2, 0 and pack into 0x40 | 0x20 |
        // 0x0C = 0x6C. The mask keeps an oversized sample from spilling into its neighbours.
        const int depth = image.bitDepth;
        const int perByte = 8 / depth;
        const unsigned mask = (1u << depth) - 1;
        for (size_t i = 0; i < perRow; ++i) {
            int shift = 8 - depth * static_cast<int>(i % perByte + 1);
            row[i / perByte] |= static_cast<uint8_t>((s[i] & mask) << shift);
        }
    }
}

struct Job {
    png_structp png;
    png_infop info;
    Bytes* out;
    const PngImage* image;
    std::vector<uint8_t>* row;
};

bool Run(Job* job) {
    if (setjmp(png_jmpbuf(job->png))) return false;
    const PngImage& image = *job->image;
    png_set_write_fn(job->png, job->out, WriteToBytes, Flush);
    png_set_IHDR(job->png, job->info, image.width, image.height, image.bitDepth, image.colourType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    if (image.colourType == PNG_PALETTE) {
        // Only whole RGB triples count: 7 palette bytes give two entries. The transparency list
        // may be shorter than the palette, and PNG treats the entries it leaves out as opaque.
        for (size_t i = 0; i + 2 < image.palette.size(); i += 3)
            palette.push_back(png_color{image.palette[i], image.palette[i + 1], image.palette[i + 2]});
        png_set_PLTE(job->png, job->info, palette.data(), static_cast<int>(palette.size()));
        if (!image.transparency.empty())
            png_set_tRNS(job->png, job->info, image.transparency.data(), static_cast<int>(image.transparency.size()),
                         nullptr);
    } else if (image.hasTransparentColour) {
        png_color_16 colour = {};
        // libpng reads gray for gray images and the other three for RGB ones, so the first value
        // serves both cases.
        colour.gray = image.transparentColour[0];
        colour.red = image.transparentColour[0];
        colour.green = image.transparentColour[1];
        colour.blue = image.transparentColour[2];
        png_set_tRNS(job->png, job->info, nullptr, 0, &colour);
    }
    png_write_info(job->png, job->info);
    // libpng expects every row of the image again in each pass and picks out the pixels that
    // belong to it. Rows are therefore packed anew for each of the Adam7 passes.
    const int passes = image.interlaced ? png_set_interlace_handling(job->png) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (uint32_t y = 0; y < image.height; ++y) {
            PackRow(image, y, *job->row);
            png_write_row(job->png, job->row->data());
        }
    }
    png_write_end(job->png, nullptr);
    return true;
}

}  // namespace

int PngChannels(int colourType) {
    switch (colourType) {
        case PNG_RGB:
            return 3;
        case PNG_GRAY_ALPHA:
            return 2;
        case PNG_RGBA:
            return 4;
        default:
            return 1;
    }
}

Bytes EncodePNG(const PngImage& image) {
    Bytes out;
    const size_t channels = static_cast<size_t>(PngChannels(image.colourType));
    // PackRow indexes the samples without checks, so their number has to match the dimensions
    // exactly.
    if (image.samples.size() != static_cast<size_t>(image.width) * image.height * channels) return out;
    // Bits are rounded up to whole bytes, plus one spare: 10 gray pixels at depth 1 need (10 + 7)
    // / 8 = 2 bytes, so the row gets 3.
    std::vector<uint8_t> row((static_cast<size_t>(image.width) * channels * image.bitDepth + 7) / 8 + 1);
    Job job = {nullptr, nullptr, &out, &image, &row};
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Error, Warning);
    if (!job.png) return Bytes();
    job.info = png_create_info_struct(job.png);
    bool ok = job.info && Run(&job);
    png_destroy_write_struct(&job.png, job.info ? &job.info : nullptr);
    // An error midway leaves part of a file in out, which must not be returned.
    if (!ok) out.clear();
    return out;
}

Bytes EncodePNG8(uint32_t width, uint32_t height, int channels, const std::vector<uint8_t>& pixels) {
    // Indexed by the channel count; entry 0 only fills the gap, as the check below rejects a count
    // of 0.
    static const int kTypes[5] = {-1, PNG_GRAY, PNG_GRAY_ALPHA, PNG_RGB, PNG_RGBA};
    if (channels < 1 || channels > 4) return Bytes();
    PngImage image;
    image.width = width;
    image.height = height;
    image.colourType = kTypes[channels];
    image.bitDepth = 8;
    image.samples.assign(pixels.begin(), pixels.end());
    return EncodePNG(image);
}

}  // namespace datagen
