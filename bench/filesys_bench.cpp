// Reading data files through the file table: an archive entry read in
// chunks (sequential reads need no seek), two entries read in turn (each
// switch costs one seek), and the same bytes from a loose file.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/files/Filesys.h"

namespace {

// A data folder in /tmp with two 1 MiB files, loose and in a stored
// archive made by Info-ZIP; built once per run.
class BenchFolder {
public:
    BenchFolder() {
        char pattern[] = "/tmp/zantrio-bench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        path_ = pattern;
        std::vector<char> bytes(1 << 20);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
        for (const char* name : {"a.bin", "b.bin"}) {
            FILE* f = fopen((path_ + "/" + name).c_str(), "wb");
            if (!f) return;
            fwrite(bytes.data(), 1, bytes.size(), f);
            fclose(f);
        }
        std::string command = "cd '" + path_ + "' && zip -0 -q d.zip a.bin b.bin";
        if (system(command.c_str()) != 0) return;
        FILE* xml = fopen((path_ + "/Zantrio.xml").c_str(), "wb");
        if (!xml) return;
        fputs("<files res_path=\"\" dat_path=\"d.zip\"><group path=\"\">"
              "<file label=\"A\" path=\"a.bin\"/><file label=\"B\" path=\"b.bin\"/>"
              "<file label=\"ZA\" path=\"A.BIN\"/><file label=\"ZB\" path=\"B.BIN\"/></group></files>",
              xml);
        fclose(xml);
        ok_ = chdir(path_.c_str()) == 0 && FILESYS.Init("Zantrio.xml");
    }
    ~BenchFolder() {
        FILESYS.Release();
        if (!path_.empty()) {
            std::string command = "rm -rf '" + path_ + "'";
            if (system(command.c_str()) != 0) fprintf(stderr, "cannot remove %s\n", path_.c_str());
        }
    }
    bool Ok() const { return ok_; }

private:
    std::string path_;
    bool ok_ = false;
};

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

// Ids 3 and 4 name the files in upper case: no loose file, so the archive
// (whose names compare without case) serves them.
void ReadChunks(benchmark::State& state, std::vector<unsigned long> ids) {
    if (!Folder().Ok()) {
        state.SkipWithError("no bench folder");
        return;
    }
    const unsigned long chunk = static_cast<unsigned long>(state.range(0));
    std::vector<char> buffer(chunk);
    std::vector<FileHandle*> handles;
    for (unsigned long id : ids) handles.push_back(FILESYS.Open(id));
    size_t turn = 0;
    for (auto _ : state) {
        FileHandle* h = handles[turn++ % handles.size()];
        if (FILESYS.Read(buffer.data(), chunk, chunk, h) < chunk) FILESYS.Seek(0, SEEK_SET, h);
        benchmark::DoNotOptimize(buffer.data());
    }
    for (FileHandle* h : handles) FILESYS.Close(h);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(chunk));
}

void BM_ArchiveSequential(benchmark::State& state) { ReadChunks(state, {3}); }
void BM_ArchiveTwoEntriesInTurn(benchmark::State& state) { ReadChunks(state, {3, 4}); }
void BM_LooseSequential(benchmark::State& state) { ReadChunks(state, {1}); }

}  // namespace

BENCHMARK(BM_ArchiveSequential)->Arg(256)->Arg(4096);
BENCHMARK(BM_ArchiveTwoEntriesInTurn)->Arg(256)->Arg(4096);
BENCHMARK(BM_LooseSequential)->Arg(256)->Arg(4096);
