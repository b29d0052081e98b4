// SPDX-License-Identifier: GPL-3.0-or-later
// The project file reader on any text: a refused file leaves the project
// exactly as it was and says why; a read one has counts and tables in step,
// writes out, and reads back to the same text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/modelfile.h"
#include "files/projectfile.h"
#include "fuzzsupport.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    Project before;
    before.model = fuzz::sentinelModel();
    before.details.title = "sentinel";

    Project project = before;
    std::string error;
    if (!projectFromText(text, project, error)) {
        FUZZ_CHECK(fuzz::sameModel(project.model, before.model));
        FUZZ_CHECK(project.details == before.details && project.loadCases == before.loadCases);
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const TrussModel &model = project.model;
    FUZZ_CHECK(model.nodeCount >= 0 && model.memberCount >= 0);
    FUZZ_CHECK(model.nodes.lastRow() == model.nodeCount);
    FUZZ_CHECK(model.members.lastRow() == model.memberCount);
    FUZZ_CHECK(!project.loadCases.empty());
    beyondModelFile(project);

    // What was read is written, and reads back to the same text and tables.
    std::string written;
    FUZZ_CHECK(projectFileText(project, written, error));
    Project again;
    FUZZ_CHECK(projectFromText(written, again, error));
    std::string rewritten;
    FUZZ_CHECK(projectFileText(again, rewritten, error));
    FUZZ_CHECK(rewritten == written);
    FUZZ_CHECK(modelFileBytes(again.model) == modelFileBytes(model));
    return 0;
}
