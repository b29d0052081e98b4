// SPDX-License-Identifier: GPL-3.0-or-later
// The model file reader on any bytes: a failed read leaves the model exactly
// as it was and says why; a good one writes back byte for byte what it read;
// the stream reader and the byte reader agree.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "files/modelfile.h"
#include "fuzzsupport.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<unsigned char> bytes(data, data + size);
    const TrussModel before = fuzz::sentinelModel();

    TrussModel model = before;
    std::string error;
    const bool ok = modelFromBytes(bytes, model, &error);
    if (!ok) {
        FUZZ_CHECK(fuzz::sameModel(model, before));
        FUZZ_CHECK(!error.empty());
    } else {
        FUZZ_CHECK(model.nodeCount >= 0 && model.memberCount >= 0);
        FUZZ_CHECK(model.nodes.lastRow() == model.nodeCount);
        FUZZ_CHECK(model.members.lastRow() == model.memberCount);
        FUZZ_CHECK(model.analysisDone == before.analysisDone);
        const std::vector<unsigned char> written = modelFileBytes(model);
        FUZZ_CHECK(written.size() == modelFileSize(model.nodeCount, model.memberCount));
        FUZZ_CHECK(written.size() <= bytes.size());
        FUZZ_CHECK(std::equal(written.begin(), written.end(), bytes.begin()));
    }

    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    TrussModel streamed = before;
    std::string streamError;
    FUZZ_CHECK(readModelFile(in, streamed, &streamError) == ok);
    FUZZ_CHECK(fuzz::sameModel(streamed, ok ? model : before));
    FUZZ_CHECK(streamError == error);
    return 0;
}
