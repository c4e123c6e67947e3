// Unpacking a ~200 MB archive held in memory with the app's archiver (files written whole, as a
// book download unpacks them) against the `unzip` command on the same archive file.
#include <cstdio>
#include <random>
#include <vector>

#include "bench/download_unzip_support.h"
#include "content/zip_archiver.h"
#include "engine/storage/files.h"
#include "engine/storage/zip_writer.h"

using engine::Files;

namespace {

// A course-like mix: videos that hardly compress and packages that compress well.
bool MakeArchive(const std::string& path) {
    std::mt19937 random(11);
    engine::ZipWriter zip(path);
    std::vector<uint8_t> data;
    for (int i = 0; i < 48; ++i) {
        data.resize(5 << 20);
        bool video = i % 2 == 0;
        for (auto& byte : data) byte = static_cast<uint8_t>(video ? random() : random() % 24 + 'a');
        std::string name = video ? "sound/sound_l1_u" + std::to_string(i) + ".mp4"
                                 : "level1_u" + std::to_string(i) + "_sprite";
        if (!zip.AddFile(name, data)) return false;
    }
    return zip.Close();
}

}  // namespace

int main() {
    bench::TempFolder temp("tobalo_unzip_bench");
    std::string archivePath = (temp.Path() / "book.zip").string();
    std::string output = (temp.Path() / "out").string();
    if (!MakeArchive(archivePath)) return std::fprintf(stderr, "cannot make the archive\n"), 1;
    auto archive = Files::ReadAll(archivePath);
    if (!archive) return 1;
    std::printf("unzip: archive of %.1f MB\n", archive->size() / 1e6);
    auto clean = [&] { std::filesystem::remove_all(output); };
    auto peer = [&] { return bench::Shell("unzip -q -o '" + archivePath + "' -d '" + output + "'"); };
    // The app's own unpacking, as a book download runs it.
    auto ours = [&] {
        const std::string error = ZipArchiver::UnZip(*archive, output, "");
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        return error.empty();
    };
    auto best = bench::CompareBest(5, clean, ours, peer);
    if (best.failed) return std::fprintf(stderr, "unzip: a run failed\n"), 1;
    bench::PrintRatio("unzip", best.ours, best.peer, "unzip");
    return 0;
}
