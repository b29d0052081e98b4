#include "report/quietresults.h"

#include "analysis/context.h"
#include "exchange/modeltables.h"
#include "platform/headlessmessenger.h"

namespace kelvane {

namespace {

class SilentMessenger : public HeadlessMessenger {
public:
    void message(const std::string &, MessageIcon, const std::string &) override {}
};

}  // namespace

DataTable quietMemberResultsTable(const TrussModel &model)
{
    TrussModel copy = model;
    SilentMessenger silent;
    AnalysisContext context{copy, silent, {}};
    return memberResultsTable(context);
}

}  // namespace kelvane
