// The plain-text import of a 64 MiB file of short lines, whole and its
// splitting pass alone, beside memcpy of the same bytes as the baselines.
// The splitting pass, like the memcpy into a buffer touched beforehand,
// writes to memory in use already. The import gets its memory anew in every
// call, so its baseline is a memcpy into a new block of global memory, made
// as the import makes its blocks: both then pay what fresh memory costs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "platform/win32.h"
#include "store/tagline_store.h"
#include "store/vectors/split_taglines.h"

namespace {

const std::string &TextFilePath()
{
    static const std::string path = WriteShortLinesFile(kTextFileSize);
    return path;
}

const std::string &TextFileBytes()
{
    static const std::string bytes = [] {
        std::ifstream in(TextFilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

void BM_MemcpyOfTheTextFile(benchmark::State &state)
{
    const std::string &bytes = TextFileBytes();
    // Allocated and touched before the timing starts.
    std::vector<char> copy(bytes.size());
    for (auto _ : state) {
        memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_MemcpyIntoANewBlock(benchmark::State &state)
{
    const std::string &bytes = TextFileBytes();
    for (auto _ : state) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
        void *copy = GlobalLock(block);
        if (copy == nullptr) state.SkipWithError("no memory for the block");
        memcpy(copy, bytes.data(), bytes.size());
        benchmark::ClobberMemory();
        // As in the import, the release is not timed.
        state.PauseTiming();
        GlobalUnlock(block);
        GlobalFree(block);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_ImportText(benchmark::State &state)
{
    const std::string &path = TextFilePath();
    for (auto _ : state) {
        TaglineStore store;
        if (!store.ImportText(path.c_str())) state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(store.TextArea);
        // Only the call is timed, not the store's release of its text area.
        state.PauseTiming();
        store.ReleaseTextArea();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTextFileSize));
}

// Times `split(input, size, output)` over the text file's bytes.
template <typename Split>
void TimeSplitting(benchmark::State &state, Split split)
{
    const std::string &bytes = TextFileBytes();
    std::vector<char> output(bytes.size() + 1);
    for (auto _ : state) {
        SplitResult result =
            split(bytes.data(), static_cast<uint32_t>(bytes.size()), output.data());
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_SplitTaglines(benchmark::State &state) { TimeSplitting(state, SplitTaglines); }

// The pass by one given method: SplitTaglines takes the fastest that the
// processor has, and the slower ones are what other processors get.
void BM_SplitTaglinesBy(benchmark::State &state, SplitMethod method)
{
    if (!ProcessorCanSplitBy(method)) {
        state.SkipWithError("this processor cannot split that way");
        return;
    }
    TimeSplitting(state, [method](const char *input, uint32_t size, char *output) {
        return SplitTaglinesBy(method, input, size, output);
    });
}

}  // namespace

BENCHMARK(BM_MemcpyOfTheTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyIntoANewBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitTaglines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitTaglinesBy, Runs32, SplitMethod::Runs32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitTaglinesBy, Runs16, SplitMethod::Runs16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitTaglinesBy, Bytes, SplitMethod::Bytes)->Unit(benchmark::kMillisecond);
