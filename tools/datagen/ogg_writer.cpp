/*
 * Turns interleaved float samples into a complete Ogg Vorbis stream in memory. Samples go through
 * the Vorbis analysis state in chunks, come out as blocks, become packets in the bitrate stage and
 * are gathered into Ogg pages that Append copies to the result. The three header packets must go
 * in before any audio.
 */
#include "datagen/ogg_writer.h"

#include <vorbis/vorbisenc.h>

namespace datagen {

namespace {

// The page only points into the stream's own storage, so it is copied before the next libogg call.
void Append(Bytes& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

Bytes EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, float quality, int serial) {
    Bytes out;
    if (channels < 1 || channels > 8 || rate <= 0) return out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing forces the headers out even on a part-filled page, because Vorbis audio has to
    // start on a fresh one.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    // Samples beyond the last whole frame are dropped. With 2500 frames the loop submits 1024,
    // 1024 and 452, then takes one more turn to signal the end.
    const long frames = long(samples.size()) / channels;
    const long chunk = 1024;
    bool finished = false;
    for (long at = 0; !finished;) {
        long n = frames - at < chunk ? frames - at : chunk;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (long f = 0; f < n; ++f)
                for (int c = 0; c < channels; ++c) buffer[c][f] = samples[size_t((at + f) * channels + c)];
            vorbis_analysis_wrote(&dsp, int(n));
            at += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
            finished = true;
        }
        // One chunk may complete several blocks or none, so everything ready is drained before
        // more samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace datagen
