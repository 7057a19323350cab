/*
 * Turns a page number into the set of active items; each page change goes through ShowPage.
 */
#include "shell/ListPages.h"

#include <algorithm>

#include "platform/Operations.h"

void ListPages::OnBeforeFirstFrame() { ShowPage(page_); }

int ListPages::Pages() const {
    const int per = std::max(perPage, 1);
    // Rounds up: 17 items at 8 per page give 24 / 8 = 3. An empty list still counts as one page,
    // so ShowPage never divides by 0.
    return std::max(1, (static_cast<int>(items.size()) + per - 1) / per);
}

void ListPages::NextPage() { ShowPage(page_ + 1); }

void ListPages::PreviousPage() { ShowPage(page_ - 1); }

void ListPages::ShowPage(int page) {
    const int pages = Pages();
    // The added page count lifts negative remainders: -1 of 3 pages becomes 2.
    page_ = ((page % pages) + pages) % pages;
    const int per = std::max(perPage, 1);
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->SetActive(static_cast<int>(i) / per == page_);
    }
    if (pageLabel) pageLabel->SetText(std::to_string(page_ + 1) + " / " + std::to_string(pages));
}

void ListPages::RegisterOperations() {
    platform::RegisterOperation<ListPages>("NextPage", &ListPages::NextPage);
    platform::RegisterOperation<ListPages>("PreviousPage", &ListPages::PreviousPage);
}
