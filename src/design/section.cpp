// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/section.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kelvane::design {

namespace {

constexpr double pi = std::numbers::pi;

// A plane figure's area, centroid and second moments about its own centroid,
// summed part by part (parallel axes) with holes as negative parts.
struct Figure {
    double a = 0, ax = 0, ay = 0;
    double ixx = 0, iyy = 0, ixy = 0;  // about the origin

    void add(double area, double cx, double cy, double ownXX, double ownYY, double ownXY)
    {
        a += area;
        ax += area * cx;
        ay += area * cy;
        ixx += ownXX + area * cy * cy;
        iyy += ownYY + area * cx * cx;
        ixy += ownXY + area * cx * cy;
    }
    void rectangle(double x0, double y0, double w, double h, double sign = 1)
    {
        add(sign * w * h, x0 + w / 2, y0 + h / 2, sign * w * h * h * h / 12,
            sign * h * w * w * w / 12, 0);
    }
    // The piece between a right-angled corner and a quarter circle of radius r
    // touching both its sides: the fillet of a root or the material a rounded
    // toe leaves off. The circle's centre lies at corner + r (sx, sy).
    void spandrel(double cornerX, double cornerY, double r, int sx, int sy, double sign)
    {
        const double area = (1 - pi / 4) * r * r;
        const double k = r / (6 * (1 - pi / 4));  // centroid from the circle's centre
        const double aboutCentre = r * r * r * r * (1.0 / 3 - pi / 16);
        const double productCentre = r * r * r * r / 8;
        const double cx = cornerX + sx * (r - k);
        const double cy = cornerY + sy * (r - k);
        add(sign * area, cx, cy, sign * (aboutCentre - area * k * k),
            sign * (aboutCentre - area * k * k), sign * sx * sy * (productCentre - area * k * k));
    }
    double cx() const { return ax / a; }
    double cy() const { return ay / a; }
    double centralXX() const { return ixx - a * cy() * cy(); }
    double centralYY() const { return iyy - a * cx() * cx(); }
    double centralXY() const { return ixy - a * cx() * cy(); }
};

// A solid rectangle B wide and H deep with all four corners rounded to r:
// its area and second moment about the axis parallel to B.
double roundedArea(double B, double H, double r)
{
    return B * H - (4 - pi) * r * r;
}
double roundedInertia(double B, double H, double r)
{
    const double a = (1 - pi / 4) * r * r;
    const double c = H / 2 - r;
    return B * H * H * H / 12 -
           4 * (a * c * c + c * r * r * r / 3 + r * r * r * r * (1.0 / 3 - pi / 16));
}

void setRadii(Section &s)
{
    s.iy = std::sqrt(s.Iy / s.A);
    s.iz = std::sqrt(s.Iz / s.A);
    s.iv = std::sqrt(s.Iv / s.A);
}

}  // namespace

Section circularHollow(const std::string &name, double d, double t)
{
    Section s;
    s.name = name;
    s.shape = SectionShape::circularHollow;
    s.h = s.b = d;
    s.t = t;
    const double di = d - 2 * t;
    s.A = pi / 4 * (d * d - di * di);
    s.Iy = s.Iz = s.Iu = s.Iv = pi / 64 * (d * d * d * d - di * di * di * di);
    setRadii(s);
    return s;
}

Section rectangularHollow(const std::string &name, double h, double b, double t, double ro,
                          double ri)
{
    Section s;
    s.name = name;
    s.shape = SectionShape::rectangularHollow;
    s.h = std::max(h, b);
    s.b = std::min(h, b);
    s.t = t;
    s.r1 = ro;
    s.r2 = ri;
    s.A = roundedArea(s.b, s.h, ro) - roundedArea(s.b - 2 * t, s.h - 2 * t, ri);
    s.Iy = roundedInertia(s.b, s.h, ro) - roundedInertia(s.b - 2 * t, s.h - 2 * t, ri);
    s.Iz = roundedInertia(s.h, s.b, ro) - roundedInertia(s.h - 2 * t, s.b - 2 * t, ri);
    s.Iu = s.Iy;
    s.Iv = s.Iz;
    setRadii(s);
    return s;
}

Section angle(const std::string &name, double h, double b, double t, double r1, double r2)
{
    Section s;
    s.name = name;
    s.shape = SectionShape::angle;
    s.h = std::max(h, b);
    s.b = std::min(h, b);
    s.t = t;
    s.r1 = r1;
    s.r2 = r2;
    // The long leg up the y axis, the short one along x, the heel at the origin.
    Figure f;
    f.rectangle(0, 0, t, s.h);
    f.rectangle(t, 0, s.b - t, t);
    f.spandrel(t, t, r1, 1, 1, 1);
    f.spandrel(t, s.h, r2, -1, -1, -1);
    f.spandrel(s.b, t, r2, -1, -1, -1);
    s.A = f.a;
    s.ez = f.cx();  // from the back of the long leg
    s.ey = f.cy();  // from the back of the short leg
    s.Iy = f.centralXX();
    s.Iz = f.centralYY();
    const double mean = (s.Iy + s.Iz) / 2;
    const double half = std::hypot((s.Iy - s.Iz) / 2, f.centralXY());
    s.Iu = mean + half;
    s.Iv = mean - half;
    setRadii(s);
    return s;
}

Section userSection(const std::string &name, double A, double I, double r)
{
    auto refuse = [&](const std::string &why) {
        throw std::invalid_argument("Section \"" + name + "\": " + why);
    };
    if (!std::isfinite(A) || A <= 0)
        refuse("A must be a positive number");
    if (!std::isfinite(I) || I <= 0)
        refuse("I must be a positive number");
    if (!std::isfinite(r) || r < 0)
        refuse("r must be a positive number");
    const double fromI = std::sqrt(I / A);
    if (r > 0 && std::abs(r - fromI) > 0.01 * fromI)
        refuse("r does not match sqrt(I/A) = " + std::to_string(fromI) + " mm");
    Section s;
    s.name = name;
    s.shape = SectionShape::user;
    s.source = "user";
    s.A = A;
    s.Iy = s.Iz = s.Iu = s.Iv = I;
    s.iy = s.iz = s.iv = r > 0 ? r : fromI;
    return s;
}

}  // namespace kelvane::design
