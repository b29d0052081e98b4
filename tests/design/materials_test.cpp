// SPDX-License-Identifier: GPL-3.0-or-later
// The material library: yield strength by thickness and the refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "shippedlibrary.h"

using namespace kelvane::design;
using kelvane::design::test::shippedLibrary;

TEST(Materials, YieldStrengthFollowsTheThicknessSteps)
{
    struct Case {
        const char *material;
        double t, fy;
    } cases[] = {
        {"S355", 10, 355}, {"S355", 16, 355},  {"S355", 16.5, 345}, {"S355", 40, 345},
        {"S355", 63, 335}, {"S355", 150, 295}, {"S355", 151, 0},    {"S235", 50, 215},
        {"S460", 20, 440}, {"S460", 45, 0},    {"A36", 80, 248.2},  {"A992", 5, 344.7},
    };
    for (const Case &c : cases) {
        const Material *m = shippedLibrary().material(c.material);
        ASSERT_NE(m, nullptr) << c.material;
        EXPECT_EQ(m->yieldStrength(c.t), c.fy) << c.material << " t = " << c.t;
    }
    const Material *aluminium = shippedLibrary().material("6061-T6");
    ASSERT_NE(aluminium, nullptr);
    EXPECT_EQ(aluminium->family, MaterialFamily::aluminium);
    EXPECT_EQ(shippedLibrary().materials().size(), 11u);
    for (const Material &m : shippedLibrary().materials())
        EXPECT_FALSE(m.standard.empty()) << m.name;
}

TEST(Materials, MalformedRowsAreRefusedByLineAndTheRestLoads)
{
    std::istringstream file("name,family,E,fy,fu,density,alpha,standard\n"
                            "S355,steel,210000,355@16 345@40,470,7850,12e-6,EN\n"
                            "Soft,steel,210000,,300,7850,12e-6,user\n"
                            "Wood,timber,11000,24,30,500,5e-6,user\n"
                            "Odd,steel,210000,355@40 345@16,470,7850,12e-6,EN\n"
                            "Neg,steel,-5,355,470,7850,12e-6,EN\n"
                            "Short,steel,210000\n"
                            "A36,steel,199948,248.2,399.9,7850,11.7e-6,ASTM\n");
    const MaterialTable table = readMaterials(file, "m.csv");
    ASSERT_EQ(table.materials.size(), 2u);
    EXPECT_EQ(table.materials[1].name, "A36");
    const std::vector<std::string> expected = {
        "m.csv:3: Material \"Soft\" has no yield strength",
        "m.csv:4: Material \"Wood\": unknown family \"timber\"",
        std::string("m.csv:5: Material \"Odd\": yield strength steps \"355@40 345@16\" are not ") +
            "rising thicknesses",
        "m.csv:6: Material \"Neg\": E must be a positive number",
        "m.csv:7: expected 8 fields, found 3",
    };
    EXPECT_EQ(table.errors, expected);
}

TEST(Materials, UserMaterialsRefuseMissingOrBadValues)
{
    EXPECT_EQ(userMaterial("Mine", 205000, 300, 0, 7850, 12e-6).yieldStrength(500), 300);
    struct Bad {
        double E, fy, density;
        const char *message;
    } bad[] = {
        {205000, 0, 7850, "Material \"Mine\" has no yield strength"},
        {205000, NAN, 7850, "Material \"Mine\" has no yield strength"},
        {205000, INFINITY, 7850, "Material \"Mine\": yield strength must be a positive number"},
        {INFINITY, 300, 7850, "Material \"Mine\": E must be a positive number"},
        {205000, 300, -1, "Material \"Mine\": density must not be negative"},
    };
    for (const Bad &b : bad) {
        try {
            userMaterial("Mine", b.E, b.fy, 0, b.density, 0);
            ADD_FAILURE() << b.message;
        } catch (const std::invalid_argument &refusal) {
            EXPECT_STREQ(refusal.what(), b.message);
        }
    }
}
