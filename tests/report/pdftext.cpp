// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdftext.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace kelvane::testing {

namespace {

std::string run(const std::string &command)
{
    std::string out;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    std::size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, got);
    pclose(pipe);
    return out;
}

}  // namespace

std::vector<std::string> pdfPages(const std::string &path)
{
    const std::string text = run("pdftotext -layout '" + path + "' - 2>/dev/null");
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1)
        pages.push_back(text.substr(start, feed - start));
    return pages;
}

std::string pdfPageSize(const std::string &path)
{
    std::istringstream info(run("pdfinfo '" + path + "' 2>/dev/null"));
    for (std::string line; std::getline(info, line);) {
        double width = 0, height = 0;
        if (std::sscanf(line.c_str(), "Page size: %lf x %lf", &width, &height) == 2)
            return std::to_string(std::lround(width)) + " x " + std::to_string(std::lround(height));
    }
    return {};
}

std::vector<std::vector<std::string>> lineWords(const std::string &page)
{
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string word; words >> word;)
            row.push_back(word);
        lines.push_back(std::move(row));
    }
    return lines;
}

}  // namespace kelvane::testing
