// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cross-sections of truss members and their properties, computed from the
// dimensions the way the section standards compute their tables: hollow
// sections with rounded corners, angles with a root fillet and rounded toes.
// Units: dimensions mm, areas mm2, second moments mm4, radii of gyration mm.
//
// Axes: y-y and z-z are the geometric axes (for an angle, parallel to its
// legs, y-y parallel to the shorter leg b so that Iy >= Iz); u-u and v-v are
// the principal axes, v-v the minor one about which an angle buckles.

#include <string>

namespace kelvane::design {

enum class SectionShape { circularHollow, rectangularHollow, angle, user };
enum class Forming { hotFinished, coldFormed };

struct Section {
    std::string name;
    SectionShape shape = SectionShape::user;
    Forming forming = Forming::hotFinished;
    std::string source;  // the table's standard and edition
    double h = 0;        // outside diameter (CHS), depth, or the longer leg
    double b = 0;        // width, or the shorter leg
    double t = 0;        // wall or leg thickness (AISC HSS: the design thickness)
    double r1 = 0;       // hollow: outside corner radius; angle: root radius
    double r2 = 0;       // hollow: inside corner radius; angle: toe radius
    double A = 0;
    double Iy = 0, Iz = 0;  // geometric axes
    double Iu = 0, Iv = 0;  // principal axes, Iu >= Iv
    double iy = 0, iz = 0, iv = 0;
    double ey = 0, ez = 0;  // angle: centroid from the back of the vertical / horizontal leg

    // The smallest radius of gyration: the axis a pin-ended strut buckles about.
    double minRadius() const { return iv; }
    double massPerMetre(double density) const { return A * 1e-6 * density; }  // kg/m
};

Section circularHollow(const std::string &name, double d, double t);
// Corner radii outside ro and inside ri (mm).
Section rectangularHollow(const std::string &name, double h, double b, double t, double ro,
                          double ri);
// Legs h >= b, thickness t, root radius r1, toe radius r2.
Section angle(const std::string &name, double h, double b, double t, double r1, double r2);

// A section given by its area A (mm2), its smallest second moment I (mm4) and,
// optionally, its radius of gyration r (mm; 0 takes sqrt(I/A)). Throws
// std::invalid_argument naming the section for a negative, zero or non-finite
// property, or an r that does not match I and A.
Section userSection(const std::string &name, double A, double I, double r = 0);

}  // namespace kelvane::design
