// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The TrussHost the detail dialogs use: the document's model, arrays, joints
// grid and commands. A deletion answered
// No draws the highlighted node or member in black again.

#include "ui/trusshost.h"

namespace kelvane {

class TrussDocument;

class MainHost : public TrussHost {
public:
    explicit MainHost(TrussDocument &document) : m_document(document) {}

    TrussModel &model() override;
    Messenger &messenger() override;
    const AnalysisArrays &analysisArrays() override;
    Grid &joints() override;

    void deleteNode(int node) override;
    void deleteMember(int member) override;
    void statusChanged() override;
    void setNodeLoad(int node, float fx, float fy) override;
    std::string resultsOf(int member) override;
    std::uint32_t nodeIdentity(int node) override;
    std::vector<std::string> detailLines(bool joint, int n) override;
    std::optional<double> rollerAngle(int n) override;
    std::string applyActionCommand(bool joints, const std::vector<int> &numbers,
                                   const std::string &command) override;
    std::uint32_t memberIdentity(int member) override;
    int nodeNumber(std::uint32_t identity) override;
    int memberNumber(std::uint32_t identity) override;
    Units units() override;

private:
    TrussDocument &m_document;
};

}  // namespace kelvane
