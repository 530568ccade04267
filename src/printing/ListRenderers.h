#pragma once

#include "printing/ListLines.h"
#include "printing/PageContract.h"

#include <vector>

// The list and calendar printouts: many addresses a page, on the page
// contract. Each lays a page out the same way in the counting pass and in
// the drawing pass; only the drawing pass draws.

// Phone lists A4 and A5: names led by dots to their numbers, index letters.
class PhoneListRenderer : public PagedRenderer {
public:
    using PagedRenderer::PagedRenderer;

protected:
    int layoutPage(Canvas &canvas, int page, int first, bool draw) override;
};

// The user's layout: columns of fields with titles, index letters, lines.
class UserListRenderer : public PagedRenderer {
public:
    using PagedRenderer::PagedRenderer;

protected:
    int layoutPage(Canvas &canvas, int page, int first, bool draw) override;
};

// Address lists A4 and A5: a bold name over each address block.
class AddressListRenderer : public PagedRenderer {
public:
    using PagedRenderer::PagedRenderer;

protected:
    int layoutPage(Canvas &canvas, int page, int first, bool draw) override;
};

// The birthdays of the sequence in month and day order, with month headings.
class BirthdayListRenderer : public PagedRenderer {
public:
    explicit BirthdayListRenderer(RenderContext context);
    int entryCount() const { return int(m_entries.size()); }

protected:
    int layoutPage(Canvas &canvas, int page, int first, bool draw) override;
    int itemCount() const override { return entryCount(); }

private:
    std::vector<ListLines::BirthdayEntry> m_entries;
};

// Pocket calendars: three framed panels on an A4 landscape sheet.
class PocketCalendarRenderer : public PagedRenderer {
public:
    using PagedRenderer::PagedRenderer;

protected:
    int layoutPage(Canvas &canvas, int page, int first, bool draw) override;
};

// Organiser pages: one or two columns on A5 portrait.
class OrganiserRenderer : public PagedRenderer {
public:
    using PagedRenderer::PagedRenderer;

protected:
    int layoutPage(Canvas &canvas, int page, int first, bool draw) override;
};
