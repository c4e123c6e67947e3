// Unpacking a ~200 MB archive held in memory with our zip reader (into files written whole,
// as the app unpacks downloads) against the `unzip` command on the same archive file.
#include <cstdio>
#include <random>
#include <vector>

#include "bench/download_unzip_support.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/files.h"
#include "engine/storage/zip_reader.h"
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

// What the app's archiver does: every entry through a 4096-byte buffer into a file that
// appears whole, names kept inside the output folder.
bool Unpack(const std::vector<uint8_t>& archive, const std::string& output, bool durable) {
    std::string error;
    auto reader = engine::ZipReader::Open(archive, &error);
    if (!reader) return std::fprintf(stderr, "%s\n", error.c_str()), false;
    std::vector<uint8_t> buffer(4096);
    for (size_t i = 0; i < reader->Entries().size(); ++i) {
        const auto& entry = reader->Entries()[i];
        auto target = Files::JoinInside(output, entry.name);
        if (!target) continue;
        std::string folder = entry.isFolder ? *target : std::filesystem::path(*target).parent_path().string();
        if (!Files::MakeFolders(folder, &error)) return std::fprintf(stderr, "%s\n", error.c_str()), false;
        if (entry.isFolder) continue;
        auto in = reader->OpenEntry(i, &error);
        engine::AtomicFile out(*target);
        for (int64_t n; in && (n = in->Read(buffer)) > 0;)
            if (!out.Write(std::span(buffer.data(), static_cast<size_t>(n)))) break;
        if (!in || !in->Error().empty() || !out.Commit(durable)) {
            std::fprintf(stderr, "%s: %s%s\n", entry.name.c_str(), in ? in->Error().c_str() : error.c_str(),
                         out.Error().c_str());
            return false;
        }
    }
    return true;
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
    auto best = bench::CompareBest(
        5, clean, [&] { return Unpack(*archive, output, false); }, peer);
    auto durable = bench::CompareBest(
        1, clean, [&] { return Unpack(*archive, output, true); }, peer);
    if (best.failed || durable.failed) return std::fprintf(stderr, "unzip: a run failed\n"), 1;
    std::printf("unzip: ours with every file synced to the disk %.3f s\n", durable.ours);
    bench::PrintRatio("unzip", best.ours, best.peer, "unzip");
    return 0;
}
