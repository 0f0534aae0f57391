// Media files through FFmpeg's libraries: demuxing (libavformat), decoding
// (libavcodec) and conversion to float stereo (libswresample). Built as a
// module of its own (loaded by platform/common/media.cpp on the first media
// file), so the game does not map FFmpeg and its hundred-odd libraries at
// every start.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/media.h"

namespace plat {

namespace {

// Data is pulled through in one direction: Read empties `pending`, and DecodeMore refills it by
// taking packets from `format`, frames from `codec` and stereo float from `resampler`. Open must
// have returned true before any other method is called, because they use `format` and `codec`
// without a null check.
class FFmpegMedia : public MediaFile {
public:
    // Also runs after an Open that failed halfway. Each of these calls accepts a pointer that is
    // still null, so no record of how far Open got is needed.
    ~FFmpegMedia() override {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    bool Open(const char* path, char* error, size_t size) {
        if (avformat_open_input(&format, path, nullptr, nullptr) < 0) return Fail(error, size, "cannot open");
        if (avformat_find_stream_info(format, nullptr) < 0) return Fail(error, size, "no stream information");
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) return Fail(error, size, "no audio track");
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0 ||
            avcodec_open2(codec, decoder, nullptr) < 0)
            return Fail(error, size, "cannot decode the audio track");
        // Rate and channel count go into the resampler setup below and out through Rate and
        // Channels, so unusable values are refused here.
        if (codec->sample_rate <= 0 || codec->sample_rate > 384000 || codec->ch_layout.nb_channels <= 0)
            return Fail(error, size, "unusable audio format");
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        // Input and output rates are the same, so only the sample format and channel layout
        // change. That is why DecodeMore can size its output by the frame's own sample count.
        if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, codec->sample_rate, &codec->ch_layout,
                                codec->sample_fmt, codec->sample_rate, 0, nullptr) < 0 ||
            swr_init(resampler) < 0)
            return Fail(error, size, "cannot convert the audio track");
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!frame || !packet) return Fail(error, size, "out of memory");
        AVSampleFormat f = codec->sample_fmt;
        // Packed and planar variants count alike. Every other decoded format, 32-bit integer and
        // float included, reports 0.
        bits = (f == AV_SAMPLE_FMT_S16 || f == AV_SAMPLE_FMT_S16P) ? 16 : (f == AV_SAMPLE_FMT_U8 || f == AV_SAMPLE_FMT_U8P) ? 8 : 0;
        return true;
    }

    int Rate() const override { return codec->sample_rate; }
    int Channels() const override { return codec->ch_layout.nb_channels; }
    int Bits() const override { return bits; }
    double Duration() const override {
        const AVStream* s = format->streams[stream];
        // The stream's length counts time-base units: 441000 units of 1/44100 s make 10 seconds.
        // The container's length, in microseconds, is the fallback.
        if (s->duration != AV_NOPTS_VALUE && s->duration > 0) return double(s->duration) * av_q2d(s->time_base);
        if (format->duration > 0) return double(format->duration) / AV_TIME_BASE;
        return 0.0;
    }

    int Read(float* out, int frames) override {
        int made = 0;
        while (made < frames) {
            // Two floats make one frame. With 1024 frames pending, pendingAt at 1000 and 100
            // wanted, this pass copies 24 and the loop decodes again for the other 76.
            size_t have = pending.size() / 2 - pendingAt;
            if (have > 0) {
                size_t n = have < size_t(frames - made) ? have : size_t(frames - made);
                memcpy(out + size_t(made) * 2, pending.data() + pendingAt * 2, n * 2 * sizeof(float));
                pendingAt += n;
                made += int(n);
                continue;
            }
            int got = DecodeMore();
            // Frames already copied are handed over before an error is reported, so -1 means that
            // this call produced nothing.
            if (got < 0) return made > 0 ? made : -1;
            if (got == 0) break;
        }
        return made;
    }

    bool Seek(double seconds) override {
        const AVStream* s = format->streams[stream];
        // Seconds become time-base units: 2.5 s at 1/44100 is 110250. The backward flag picks a
        // seek point at or before that.
        int64_t target = int64_t(seconds / av_q2d(s->time_base));
        if (av_seek_frame(format, stream, target, AVSEEK_FLAG_BACKWARD) < 0) return false;
        // Flushing drops frames from the old position and takes the decoder out of its drained
        // state. Without it, and without clearing `ended`, a seek after the end would yield no
        // more audio.
        avcodec_flush_buffers(codec);
        pending.clear();
        pendingAt = 0;
        ended = false;
        return true;
    }

private:
    bool Fail(char* error, size_t size, const char* why) {
        snprintf(error, size, "%s", why);
        return false;
    }

    // Decodes the next frame into `pending`: its frame count, 0 at the end,
    // -1 on an error.
    int DecodeMore() {
        pending.clear();
        pendingAt = 0;
        // Bounds the work of one call. Packets of other streams and frames that convert to nothing
        // use up turns too.
        for (int guard = 0; guard < 10000; ++guard) {
            int r = avcodec_receive_frame(codec, frame);
            if (r == 0) {
                int count = frame->nb_samples;
                pending.resize(size_t(count) * 2);
                uint8_t* target = reinterpret_cast<uint8_t*>(pending.data());
                int converted = swr_convert(resampler, &target, count, const_cast<const uint8_t**>(frame->extended_data),
                                            count);
                av_frame_unref(frame);
                if (converted < 0) return -1;
                // Shrinks to what the converter really wrote, so Read never copies the unused
                // tail.
                pending.resize(size_t(converted) * 2);
                if (converted > 0) return converted;
                continue;
            }
            if (r == AVERROR_EOF) return 0;
            if (r != AVERROR(EAGAIN)) return -1;
            // The decoder wants input, but the file has none left.
            if (ended) return 0;
            r = av_read_frame(format, packet);
            if (r < 0) {
                ended = true;
                // The null packet makes the decoder give out the frames it still holds, then
                // AVERROR_EOF.
                avcodec_send_packet(codec, nullptr);  // drain
                continue;
            }
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
        return -1;
    }

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    int bits = 0;
    bool ended = false;
    std::vector<float> pending;
    size_t pendingAt = 0;
};

}  // namespace

}  // namespace plat

// C linkage keeps the symbol name unmangled, so it can be looked up by name in the loaded module.
// The caller owns the returned object; on failure it gets null and the reason in `error`.
extern "C" __attribute__((visibility("default"))) plat::MediaFile* ZantrioOpenMediaFile(const char* path,
                                                                                         char* error, size_t size) {
    // The log level is global to FFmpeg in this process, not tied to one file.
    av_log_set_level(AV_LOG_QUIET);
    auto* media = new plat::FFmpegMedia;
    if (!media->Open(path, error, size)) {
        delete media;
        return nullptr;
    }
    return media;
}
