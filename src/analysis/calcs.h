// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The direct stiffness method on one truss model: member geometry and
// stiffness, global assembly, load vector, restraints, member forces,
// reactions and the results read from them. The arithmetic is in double
// precision; results are stored as 32-bit values in the model's columns and
// the analysis arrays. Messages are added to the context's messages with
// their exact texts; the caller shows them.

#include <string>
#include <string_view>
#include <vector>

#include "analysis/arrays.h"
#include "analysis/context.h"
#include "analysis/equationsmatrix.h"

namespace kelvane {

// Member geometry (length in m; cos and sin of the member from node i to j).
// A member with a node number that names no row of NodeTable (below 0 or
// above nodeCount) has length 0; a member without length has cos and sin 0.
// cos and sin of a member number that does not exist give their message and 1.
float memberLength(const TrussModel &model, int m);
float memberCos(AnalysisContext &context, int m);
float memberSin(AnalysisContext &context, int m);

// Fills k (kN/mm); for a valid member writes MEMBER_LENGTH (mm), MEMBER_COS and
// MEMBER_SIN of row m. An invalid member (E or A negative or not a finite
// number, no length) gets its messages and a zero matrix; one whose node has
// no row is invalid without a message of its own (checkMemberNodes reports
// its node numbers). The 32-bit matrix is the double one rounded. The double
// one tells whether the member is valid.
bool memberStiffness(AnalysisContext &context, ExactMemberMatrix &k, int m);
void memberStiffness(AnalysisContext &context, MemberMatrix &k, int m);
// False, with the node-number message, for a member with a node number below
// 1 or above nodeCount.
bool checkMemberNodes(AnalysisContext &context, int m);

// The stiffness equations window's steps on its own sparse matrix.
// assembleGlobalK sets dofCount = 2 x nodeCount, recreates globalK and adds
// every member; addMemberStiffness adds one member (with the node-number
// message when its nodes are not 1..nodeCount); applyRestraints holds the
// supported degrees of freedom (loads there move into reactions).
std::int16_t assembleGlobalK(AnalysisContext &context, EquationsMatrix &globalK);
void addMemberStiffness(AnalysisContext &context, int m, const ExactMemberMatrix &k,
                        EquationsMatrix &globalK);
void applyRestraints(const TrussModel &model, EquationsMatrix &globalK,
                     std::vector<float> &loadVector, std::vector<float> &reactions,
                     std::vector<std::int16_t> &restrained);
// Check 1 and check 2 on the window's matrix, then the displacements (mm) of
// its free degrees of freedom; restrained ones are exactly 0. loadVector holds
// 0 at the restrained ones. False, with the unstable message, when a check
// fails; jointDisp is written only when solved.
bool solveEquations(AnalysisContext &context, const EquationsMatrix &globalK,
                    std::vector<float> &jointDisp, const std::vector<float> &loadVector);

// loadVector must be sized 0..dofCount and zero. The initial force of a
// member without length or with a node outside 1..nodeCount adds nothing.
void buildLoadVector(AnalysisContext &context, std::vector<double> &loadVector);
void buildLoadVector(AnalysisContext &context, std::vector<float> &loadVector);
// 1 at every degree of freedom 1..dofCount that a support holds.
std::vector<std::int16_t> restrainedDofs(const TrussModel &model, int dofCount);

// Results read from the member forces the analysis stored.
float getMemberForce(const TrussModel &model, int m);
// "T" above 0.0001 kN, "C" below -0.0001 kN, "Zero Bar" otherwise (the
// bounds themselves included).
std::string tensionOrCompression(const TrussModel &model, int m);
float memberStress(const TrussModel &model, int m);
float memberStretch(AnalysisContext &context, int m);
float nodeDisplacement(const std::vector<float> &jointDisp, int n, std::string_view axis);

// "Structure is unstable - Aborting analysis\nFailed Check <n>", with a third
// line "Joint <n> can move in <x|y>" when movingDof names a degree of freedom;
// analysisDone cleared, status hook called.
void reportUnstable(AnalysisContext &context, int check, int movingDof = 0);

// The analysis driver. analyseTruss returns true only when the equations were
// solved; analyseTrussOutcome tells why not. A model of more than 16383 nodes
// (two degrees of freedom each must fit the 16-bit dofCount) is refused with
// "Cannot analyse <n> joints" and the limit, as is one for which memory runs
// out.
enum class AnalysisOutcome {
    solved,
    unstable,  // check 0, 1 or 2
    refused,   // a value the analysis cannot take (not finite, stiffness too large)
    tooLarge,  // more joints than the analysis can hold, or no memory
};
constexpr int largestAnalysedNodeCount = 16383;
// How far the reactions may miss balancing the joint loads, in kN, given the
// loads' magnitude (the sum of |Fx| + |Fy| over the joints, kN): a solved
// analysis beyond the tolerance is warned about, one beyond the refusal
// refused. Below the zero-bar tolerance of 0.0001 kN nothing counts as a miss.
double equilibriumTolerance(double loads);
double equilibriumRefusal(double loads);
void allocateAnalysisArrays(AnalysisArrays &arrays, std::int16_t dofCount);

// What one analysis found: how it ended and what it has to tell the user.
// messages holds every message of the analysis in the order it met them (the
// invalid members as the assembly reaches them, then the stability message,
// the refusal or the warnings); they are also added to the context's
// messages. A solved analysis lists the members its results leave at 0 for
// want of a valid E and A, with the messages the results show for them (the
// results grids show them after the analysis's own).
struct AnalysisReport {
    AnalysisOutcome outcome = AnalysisOutcome::solved;
    int failedCheck = -1;  // unstable: check 0, 1 or 2
    int movingJoint = 0;   // unstable: the joint that can move; 0 when none is named
    char movingAxis = 0;   // 'x' or 'y' with movingJoint
    std::string refusal;   // refused or tooLarge: the message
    std::vector<std::string> warnings;
    std::vector<AnalysisMessage> invalidMembers;  // left out of the analysis
    std::vector<AnalysisMessage> ignoredMembers;  // solved, with zero results
    std::vector<AnalysisMessage> messages;

    bool solved() const { return outcome == AnalysisOutcome::solved; }
};
AnalysisReport analyseModel(AnalysisContext &context, AnalysisArrays &arrays);
AnalysisOutcome analyseTrussOutcome(AnalysisContext &context, AnalysisArrays &arrays);
bool analyseTruss(AnalysisContext &context, AnalysisArrays &arrays);

}  // namespace kelvane
