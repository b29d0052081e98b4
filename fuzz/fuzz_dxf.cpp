// SPDX-License-Identifier: GPL-3.0-or-later
// The DXF reader and the import on any bytes: a refused file says why and
// yields nothing; a read drawing imports (or is refused with a reason) to a
// model within the grids' limits whose members join existing, different
// joints; and a model's export always reads back.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "exchange/dxfdrawing.h"
#include "exchange/dxfimport.h"
#include "exchange/dxfwrite.h"
#include "fuzzsupport.h"
#include "model/modellimits.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const DxfReadResult read = readDxfText(text);
    if (!read.ok) {
        FUZZ_CHECK(!read.error.empty());
        FUZZ_CHECK(read.drawing.segments.empty() && read.drawing.markers.empty());
        return 0;
    }
    DxfImportOptions options = defaultDxfOptions(read.drawing);
    options.tolerance = size % 2 ? 0.0 : 0.01;
    for (const DxfLayer &layer : read.drawing.layers)
        if (options.supportLayer.empty() && layer.markers > 0)
            options.supportLayer = layer.name;
    const DxfImportResult result = importDxf(read.drawing, options);
    if (!result.ok) {
        FUZZ_CHECK(!result.error.empty());
        return 0;
    }
    const TrussModel &model = result.model;
    FUZZ_CHECK(model.nodeCount >= 1 && model.nodeCount <= largestJointCount);
    FUZZ_CHECK(model.memberCount >= 1 && model.memberCount <= largestMemberCount);
    FUZZ_CHECK(model.nodes.lastRow() == model.nodeCount);
    FUZZ_CHECK(model.members.lastRow() == model.memberCount);
    FUZZ_CHECK(model.maxNodesOrMembers >= model.nodeCount);
    for (int n = 1; n <= model.nodeCount; ++n)
        FUZZ_CHECK(withinModelRange(model.nodes(n, NODE_X)) &&
                   withinModelRange(model.nodes(n, NODE_Y)));
    for (int m = 1; m <= model.memberCount; ++m) {
        const int i = nodeIndex(model.members(m, MEMBER_NODE_I));
        const int j = nodeIndex(model.members(m, MEMBER_NODE_J));
        FUZZ_CHECK(isExistingNode(model, i) && isExistingNode(model, j) && i != j);
    }

    std::ostringstream out;
    writeDxf(out, model, nullptr);
    const DxfReadResult back = readDxfText(out.str());
    FUZZ_CHECK(back.ok);
    return 0;
}
