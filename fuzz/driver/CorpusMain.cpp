// Runs a fuzz target over the seeds of its corpus, once each and in name order, as libFuzzer
// replays a corpus before it mutates: the parsers' regression net in the plain test build.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// An exact-size copy on the heap, so that the sanitizer sees a read one byte past the input.
void RunOne(const std::vector<char>& bytes) {
    const auto data = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.get());
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> seeds;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(corpus, error))
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    if (error || seeds.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", corpus.c_str());
        return 1;
    }
    std::sort(seeds.begin(), seeds.end());
    RunOne({}); // libFuzzer starts every run with the empty input
    for (const auto& seed : seeds) {
        std::printf("%s\n", seed.filename().c_str());
        std::fflush(stdout); // the last name printed is the seed that crashed
        std::ifstream in(seed, std::ios::binary);
        RunOne(std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::printf("%zu seeds\n", seeds.size());
    return 0;
}
