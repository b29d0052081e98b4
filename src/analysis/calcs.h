#pragma once
// The direct stiffness method on one truss model: member geometry and
// stiffness, global assembly, load vector, restraints, member forces,
// reactions and the results read from them. Storage is 32-bit; factors and
// sums are formed in double precision and each stored entry is rounded to
// 32 bits. Messages go to the context's messenger with their exact texts.

#include <string>
#include <string_view>
#include <vector>

#include "analysis/arrays.h"
#include "analysis/context.h"

namespace kelvane {

// Member geometry (length in m; cos and sin of the member from node i to j).
// A member with a node number that names no row of NodeTable (below 0 or
// above nodeCount) has length 0; a member without length has cos and sin 0.
// cos and sin of a member number that does not exist give their message and 1.
float memberLength(const TrussModel &model, int m);
float memberCos(AnalysisContext &context, int m);
float memberSin(AnalysisContext &context, int m);

// Fills k (kN/mm); for a valid member writes MEMBER_LENGTH (mm), MEMBER_COS and
// MEMBER_SIN of row m. An invalid member gets its messages and a zero matrix;
// one whose node has no row is invalid without a message of its own
// (addMemberStiffness reports its node numbers).
void memberStiffness(AnalysisContext &context, MemberMatrix &k, int m);

// Sets dofCount = 2 x nodeCount, recreates globalK and adds every member.
std::int16_t assembleGlobalK(AnalysisContext &context, FloatMatrix &globalK);
// A member with a node number below 1 or above nodeCount gets the
// node-number message and adds nothing.
void addMemberStiffness(AnalysisContext &context, int m, const MemberMatrix &k,
                        FloatMatrix &globalK);
// loadVector must be sized 0..dofCount and zero. The initial force of a
// member without length or with a node outside 1..nodeCount adds nothing.
void buildLoadVector(AnalysisContext &context, std::vector<float> &loadVector);
void applyRestraints(const TrussModel &model, FloatMatrix &globalK, std::vector<float> &loadVector,
                     std::vector<float> &reactions, std::vector<std::int16_t> &restrained);

// Results.
void memberForce(TrussModel &model, const std::vector<float> &jointDisp, int m);
void computeReactions(const TrussModel &model, std::vector<float> &reactions);
float getMemberForce(const TrussModel &model, int m);
// "T" above 0.0001 kN, "C" below -0.0001 kN, "Zero Bar" otherwise (the
// bounds themselves included).
std::string tensionOrCompression(const TrussModel &model, int m);
float memberStress(const TrussModel &model, int m);
float memberStretch(AnalysisContext &context, int m);
float nodeDisplacement(const std::vector<float> &jointDisp, int n, std::string_view axis);

// The analysis driver: returns true only when the equations were solved. A
// model whose arrays cannot be made (more than 16383 nodes, or no memory) is
// refused with "Not enough memory to analyse <n> joints".
void allocateAnalysisArrays(AnalysisArrays &arrays, std::int16_t dofCount);
bool analyseTruss(AnalysisContext &context, AnalysisArrays &arrays);

} // namespace kelvane
