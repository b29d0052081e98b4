// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A TrussHost and EquationsHost for widget tests: the two data grids, the
// model, the main analysis arrays and a scripted messenger, with the main
// window's operations done the simple way and every call recorded.

#include <QApplication>
#include <QCursor>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/calcs.h"
#include "document/equationsteps.h"
#include "model/actioncommands.h"
#include "model/editing.h"
#include "model/gridops.h"
#include "model/numbertext.h"
#include "scriptedmessenger.h"
#include "ui/trusshost.h"

namespace kelvane::testing {

struct JointRow {
    float x, y, fx, fy, support;  // m, m, kN, kN, code
};
struct MemberRow {
    float i, j, e, a, ps;  // node numbers, kN/mm2, mm2, kN
};

class FakeHost : public TrussHost, public EquationsHost {
public:
    explicit FakeHost(std::int16_t maxNodesOrMembers = 20)
    {
        truss.maxNodesOrMembers = maxNodesOrMembers;
        initGrids(jointsGrid, membersGrid, jointResults, memberResults, maxNodesOrMembers);
    }

    // Writes the rows into the data grids and rebuilds the model from them.
    void load(const std::vector<JointRow> &joints, const std::vector<MemberRow> &members)
    {
        const auto fit = [](Grid &grid, std::size_t rows) {
            if (static_cast<int>(rows) + 1 > grid.rows())
                grid.setRows(static_cast<int>(rows) + 1);
        };
        fit(jointsGrid, joints.size());
        fit(membersGrid, members.size());
        for (std::size_t n = 0; n < joints.size(); ++n) {
            const JointRow &j = joints[n];
            const int r = static_cast<int>(n) + 1;
            for (int c = 1; c <= 5; ++c) {
                const float v[] = {0, j.x, j.y, j.fx, j.fy, j.support};
                jointsGrid.setText(r, c, floatText(v[c]));
            }
        }
        for (std::size_t m = 0; m < members.size(); ++m) {
            const MemberRow &mr = members[m];
            const int r = static_cast<int>(m) + 1;
            const float v[] = {0, mr.i, mr.j, mr.e, mr.a, mr.ps};
            for (int c = 1; c <= 5; ++c)
                membersGrid.setText(r, c, floatText(v[c]));
        }
        kelvane::gridsToModel(jointsGrid, membersGrid, truss);
    }

    TrussModel &model() override { return truss; }
    Messenger &messenger() override { return scripted; }
    const AnalysisArrays &analysisArrays() override { return arrays; }
    Grid &joints() override { return jointsGrid; }

    void deleteNode(int node) override
    {
        EditContext context = editContext();
        kelvane::deleteNode(context, node);
    }
    void deleteMember(int member) override
    {
        EditContext context = editContext();
        kelvane::deleteMember(context, member);
    }
    void EndAnalysis(bool redraw)
    {
        endAnalysisCalls.push_back(redraw);
        truss.analysisDone = false;
    }
    void gridsToModel()
    {
        ++gridsToModelCalls;
        kelvane::gridsToModel(jointsGrid, membersGrid, truss);
    }
    void drawAll(bool rescale) { drawAllCalls.push_back(rescale); }
    void runAnalysis() override
    {
        ++runAnalysisCalls;
        cursorDuringRun = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                         : Qt::ArrowCursor;
        kelvane::gridsToModel(jointsGrid, membersGrid, truss);
        truss.analysisDone = true;
        AnalysisContext context{truss, {}};
        const bool solved = analyseTruss(context, arrays);
        showMessages(scripted, context);
        if (!solved)
            EndAnalysis(true);
    }
    void setNodeLoad(int node, float fx, float fy) override
    {
        jointsGrid.setText(node, NODE_FX, floatText(fx));
        jointsGrid.setText(node, NODE_FY, floatText(fy));
        EndAnalysis(false);
        gridsToModel();
        drawAll(false);
    }
    void statusChanged() override { ++statusCalls; }
    std::vector<std::string> detailLines(bool joint, int n) override
    {
        return joint ? jointDetailLines(supports, actions, n, "Case 1")
                     : memberDetailLines(supports, actions, n, "Case 1");
    }
    std::optional<double> rollerAngle(int n) override
    {
        for (const JointSupport &s : supports.joints)
            if (s.joint == n)
                return s.rollerAngle;
        return {};
    }
    std::string applyActionCommand(bool joints, const std::vector<int> &numbers,
                                   const std::string &command) override
    {
        return kelvane::applyActionCommand(truss, supports, actions, joints, numbers, command,
                                           "Case 1");
    }
    SupportDetails supports;
    ExtraActions actions;
    std::uint64_t modelRevision() override { return revision; }
    std::uint64_t revision = 0;  // raised by a test to stand for a model change

    EditContext editContext()
    {
        EditHooks hooks;
        hooks.endAnalysis = [this](bool redraw) { EndAnalysis(redraw); };
        return EditContext{jointsGrid, membersGrid, truss, options, scripted, hooks};
    }

    TrussModel truss;
    ScriptedMessenger scripted;
    AnalysisArrays arrays;
    Options options;
    Grid jointsGrid, membersGrid, jointResults, memberResults;

    int runAnalysisCalls = 0;
    int gridsToModelCalls = 0;
    int statusCalls = 0;
    Qt::CursorShape cursorDuringRun = Qt::ArrowCursor;
    std::vector<bool> endAnalysisCalls;
    std::vector<bool> drawAllCalls;
};

}  // namespace kelvane::testing
