#pragma once

// A list too long for its panel shown a page at a time: the language panel's buttons when
// there are more languages than fit on the screen. The items of the page shown are active,
// all others not; NextPage and PreviousPage step through the pages (after the last comes the
// first), bound to the panel's arrow buttons. The page label, if any, reads "2 / 38".
//
// The items must already stand where the first page's items stand (item i at the place of
// item i % perPage); this component only switches them on and off.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/ui/TextLabel.h"

class ListPages : public platform::ComponentOf<ListPages> {
public:
    // Shows the first page.
    void OnBeforeFirstFrame() override;

    void NextPage();
    void PreviousPage();
    // Shows page `page` (from 0; wrapped into range).
    void ShowPage(int page);

    int Page() const { return page_; }
    int Pages() const;

    static void RegisterOperations();

    // ---- Scene data.
    std::vector<platform::SceneObject*> items;  // in order; children of the panel, which owns them
    int perPage = 8;
    platform::TextLabel* pageLabel = nullptr;  // optional

private:
    int page_ = 0;
};
