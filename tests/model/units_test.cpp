// SPDX-License-Identifier: GPL-3.0-or-later
// Units of the user's choice: every quantity in every unit reads back to the
// stored 32-bit value, the systems pick the units they name, headings carry
// them, and units as text read back or are refused with a reason.

#include "model/units.h"

#include <bit>
#include <cfloat>
#include <cstring>

#include <gtest/gtest.h>

#include "model/quantities.h"

namespace kelvane {
namespace {

std::uint32_t bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// Awkward stored values: ones that need eight or nine digits, the extremes
// of the float range, a subnormal, signs.
const float storedValues[] = {0.0f,        -0.0f,    0.1f,           2.5f,       -10.0f,
                              1.0f / 3.0f, 200.0f,   1000.0f,        4.4482216f, 16777217.0f,
                              3.0480001f,  1e-7f,    -4.371139e-07f, FLT_MIN,    1e-45f,
                              FLT_MAX,     -FLT_MAX, 123456.79f,     0.30480003f};

TEST(UnitsTest, EveryUnitOfEveryQuantityReadsBackTheStoredFloat)
{
    for (std::size_t q = 0; q < quantityCount; ++q) {
        const auto quantity = static_cast<Quantity>(q);
        // Unit 0 is the model's own: its text is the grids' standard one.
        for (std::size_t u = 1; u < unitChoices(quantity).size(); ++u) {
            Units units;
            ASSERT_TRUE(units.setChoice(quantity, u));
            for (const float stored : storedValues) {
                const std::string text = shownText(units, quantity, stored);
                SCOPED_TRACE(std::string(quantityKey(quantity)) + " in " + units.symbol(quantity) +
                             ": " + text);
                const std::optional<float> back = storedFromText(units, quantity, text);
                ASSERT_TRUE(back.has_value());
                EXPECT_EQ(bits(*back), bits(stored));
                // The grid keeps text that reads back to the same float too.
                const std::string cell = cellStored(units, quantity, text);
                EXPECT_EQ(bits(*storedFromText(Units(), quantity, cell)), bits(stored));
            }
        }
    }
}

TEST(UnitsTest, TheSystemsHoldTheirUnits)
{
    struct Row {
        UnitSystem system;
        std::vector<std::string> symbols;  // in the order of Quantity
    };
    const Row rows[] = {
        {UnitSystem::siKiloNewtonMetre,
         {"m", "m", "kN", "N/mm2", "mm2", "kN/mm2", "mm", "kN/m", "K"}},
        {UnitSystem::siNewtonMillimetre, {"mm", "mm", "N", "MPa", "mm2", "MPa", "mm", "N/mm", "K"}},
        {UnitSystem::usCustomary,
         {"ft", "ft", "kip", "ksi", "in2", "ksi", "in", "kip/ft", "\u00B0F"}},
    };
    for (const Row &row : rows) {
        const Units units = Units::ofSystem(row.system);
        SCOPED_TRACE(unitSystemKey(row.system));
        EXPECT_EQ(units.system(), row.system);
        for (std::size_t q = 0; q < quantityCount; ++q)
            EXPECT_EQ(units.symbol(static_cast<Quantity>(q)), row.symbols[q]);
    }
    EXPECT_TRUE(Units::ofSystem(UnitSystem::siKiloNewtonMetre).isModelUnits());
}

TEST(UnitsTest, ConversionsHoldTheDefinitions)
{
    const Units us = Units::ofSystem(UnitSystem::usCustomary);
    EXPECT_DOUBLE_EQ(us.toStored(Quantity::coordinates, 1.0), 0.3048);              // m per ft
    EXPECT_DOUBLE_EQ(us.toStored(Quantity::displacement, 1.0), 25.4);               // mm per in
    EXPECT_DOUBLE_EQ(us.toStored(Quantity::force, 1.0), 4.4482216152605);           // kN per kip
    EXPECT_DOUBLE_EQ(us.toStored(Quantity::area, 1.0), 645.16);                     // mm2 per in2
    EXPECT_NEAR(us.toStored(Quantity::stress, 1.0), 6.894757293168361, 1e-12);      // N/mm2 per ksi
    EXPECT_NEAR(us.toStored(Quantity::modulus, 29000.0), 199.9479615, 1e-6);        // kN/mm2
    EXPECT_NEAR(us.toStored(Quantity::distributedLoad, 1.0), 14.5939029372, 1e-9);  // kN/m
    EXPECT_DOUBLE_EQ(us.toShown(Quantity::temperature, 10.0), 18.0);  // a change, no offset
    const Units n = Units::ofSystem(UnitSystem::siNewtonMillimetre);
    EXPECT_DOUBLE_EQ(n.toShown(Quantity::modulus, 200.0), 200000.0);  // MPa
    EXPECT_DOUBLE_EQ(n.toShown(Quantity::force, 10.0), 10000.0);      // N
    EXPECT_DOUBLE_EQ(n.toShown(Quantity::coordinates, 2.5), 2500.0);  // mm
}

TEST(UnitsTest, TheModelsOwnUnitsChangeNoText)
{
    const Units own;
    for (const char *text : {"2.50", "abc", "", " 1e3 ", "1,5"})
        for (std::size_t q = 0; q < quantityCount; ++q) {
            EXPECT_EQ(cellShown(own, static_cast<Quantity>(q), text), text);
            EXPECT_EQ(cellStored(own, static_cast<Quantity>(q), text), text);
        }
}

TEST(UnitsTest, TextThatIsNoNumberStaysAsTyped)
{
    const Units us = Units::ofSystem(UnitSystem::usCustomary);
    EXPECT_EQ(cellShown(us, Quantity::force, "abc"), "abc");
    EXPECT_EQ(cellStored(us, Quantity::force, "1,5"), "1,5");
    EXPECT_EQ(cellStored(us, Quantity::force, ""), "");
    EXPECT_EQ(cellStored(us, Quantity::force, "1"), "4.44822168");  // reads back exactly
    EXPECT_EQ(cellShown(us, Quantity::coordinates, "3.048"), "10");
    // Beyond the float range once converted: left for the grid's message.
    EXPECT_EQ(cellStored(Units::ofSystem(UnitSystem::usCustomary), Quantity::area, "1e36"), "1e36");
    EXPECT_FALSE(storedFromText(us, Quantity::area, "1e36"));
}

TEST(UnitsTest, HeadingsCarryTheirUnits)
{
    const Units us = Units::ofSystem(UnitSystem::usCustomary);
    EXPECT_EQ(headingsIn(jointResultColumns(), Units()),
              (std::vector<std::string>{"JOINTS", "Def x (mm)", "Def y (mm)", "ForceX (kN)",
                                        "ForceY (kN)"}));
    EXPECT_EQ(headingsIn(memberResultColumns(), us),
              (std::vector<std::string>{"MEMBERS", "Force (kip)", "T or C", "s (ksi)", "dL (in)"}));
    EXPECT_EQ(headingsIn(jointGridColumns(), us),
              (std::vector<std::string>{"JOINTS", "x(ft)", "y(ft)", "ForceX (kip)", "ForceY (kip)",
                                        "Support"}));
    EXPECT_EQ(
        headingsIn(memberGridColumns(), Units::ofSystem(UnitSystem::siNewtonMillimetre)),
        (std::vector<std::string>{"MEMBERS", "Node i", "Node j", "E (MPa)", "A (mm2)", "PS (N)"}));
}

TEST(UnitsTest, UnitsAsTextReadBack)
{
    Units mixed = Units::ofSystem(UnitSystem::usCustomary);
    mixed.setSymbol(Quantity::force, "kN");
    mixed.setSymbol(Quantity::temperature, "degC");
    const struct {
        Units units;
        const char *text;
    } rows[] = {
        {Units(), "si-kn-m"},
        {Units::ofSystem(UnitSystem::siNewtonMillimetre), "si-n-mm"},
        {Units::ofSystem(UnitSystem::usCustomary), "us"},
        {mixed, "us,force=kN,temperature=\u00B0C"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(unitsText(row.units), row.text);
        std::string error;
        EXPECT_EQ(unitsFromText(row.text, error), row.units) << error;
    }
    std::string error;
    EXPECT_EQ(unitsFromText("", error), Units());
}

TEST(UnitsTest, UnitsTextFaultsAreNamed)
{
    const struct {
        const char *text;
        const char *error;
    } rows[] = {
        {"metric", "unknown unit system \"metric\" (si-kn-m, si-n-mm or us)"},
        {"us,force=ton", "unknown unit \"ton\" for force (kN, N, kip, lbf)"},
        {"mass=kg", "unknown quantity \"mass\""},
    };
    for (const auto &row : rows) {
        std::string error;
        EXPECT_FALSE(unitsFromText(row.text, error).has_value());
        EXPECT_EQ(error, row.error);
    }
}

}  // namespace
}  // namespace kelvane
