// libFuzzer target for the text table loader: the input is the text table
// file. A file table in a temporary folder lists one glyph strip under the
// label "STRIP", so fonts of the input load; every text is then measured
// and laid out with every font, alignment and a few line windows.
#include <stdlib.h>
#include <unistd.h>

#include <tinyxml.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "datagen/png_writer.h"
#include "engine/files/Filesys.h"
#include "engine/Res.h"
#include "engine/Text.h"

namespace {

// Counts the glyphs instead of drawing them.
class Sink : public GlyphPainter {
public:
    void Glyph(font*, unsigned char c, const vertex& centre, float scale) override {
        sum += c + centre.x + centre.y + scale;
    }
    float sum = 0;
};

Sink sSink;

bool WriteFile(const std::string& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/zantrio-text-fuzz-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) abort();
    std::vector<uint8_t> pixels(64 * 16 * 4, 255);
    datagen::Bytes png = datagen::EncodePNG8(64, 16, 4, pixels);
    if (!WriteFile("strip.png", std::string(png.begin(), png.end())) ||
        !WriteFile("Zantrio.xml",
                   "<files res_path=\"\" dat_path=\"none.dat\"><group name=\"data\" path=\"\">"
                   "<file label=\"STRIP\" path=\"strip.png\"/></group></files>") ||
        !FILESYS.Init("Zantrio.xml") || !RES.Init())
        abort();
    TXT.SetPainter(&sSink);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string xml(reinterpret_cast<const char*>(data), size);
    TiXmlDocument document;
    document.Parse(xml.c_str());
    if (!document.Error()) {
        TXT.LoadDocument(document);
        const unsigned char alignments[] = {0, ALIGN_LEFT, ALIGN_CENTER, ALIGN_RIGHT};
        const int windows[][2] = {{0, 0}, {-3, 2}, {1, 1}, {1000, 0}};
        for (uint32_t t = 0; t < TXT.texts.count; ++t) {
            text* tx = TXT.texts[static_cast<int>(t)];
            if (tx->name) TXT.FindText("%s", tx->name);
            for (uint32_t i = 0; i < TXT.fonts.count; ++i) {
                font* f = TXT.fonts[static_cast<int>(i)];
                sSink.sum += TXT.LineLength(tx, f) + TXT.TextHeight(tx, f);
                for (unsigned char a : alignments) {
                    text_format format;
                    format.horizontal = format.vertical = a;
                    format.firstLine = windows[a][0];
                    format.lineCount = windows[a][1];
                    TXT.PrintText(tx, vertex(0, 0, 0), f, format);
                    for (uint32_t l = 0; l < tx->LineCount() && l < 8; ++l)
                        TXT.PrintChar(tx->Line(static_cast<int>(l)) ? tx->Line(static_cast<int>(l))[0] : 'a',
                                      vertex(), f);
                }
            }
        }
    }
    TXT.Release();
    return 0;
}
