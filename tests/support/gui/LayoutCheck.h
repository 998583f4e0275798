#pragma once
// How a window is laid out as a user sees it: it fits the screen, no two visible sibling controls
// overlap, every control lies inside its parent (inside the scrolled area of a scrolled one) and
// inside the frame of its group box, and no control is smaller than its text needs. Every
// problem comes back as one line naming the controls, so a test can print them all.
#include "tests/support/gui/GtkProbes.h"

#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/window.h>

#include <functional>
#include <string>
#include <vector>

namespace tktest {

// A control's name for a message: its class, id and label.
inline std::string DescribeWindow(wxWindow* w)
{
    wxString s = w->GetClassInfo() ? wxString(w->GetClassInfo()->GetClassName()) : wxString("window");
    s << " #" << w->GetId();
    const wxString label = w->GetLabel();
    if (!label.empty())
        s << " \"" << label.Left(40) << "\"";
    return std::string(s.utf8_str());
}

// The children a user sees: shown, not top-level; of a book only its current page.
inline std::vector<wxWindow*> ShownChildren(wxWindow* parent)
{
    std::vector<wxWindow*> out;
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(parent)) {
        if (wxWindow* page = book->GetCurrentPage())
            out.push_back(page);
        return out;
    }
    for (wxWindow* c : parent->GetChildren())
        if (c->IsShown() && !c->IsTopLevel())
            out.push_back(c);
    return out;
}

// A control's rectangle in its parent's coordinates, scrolled areas unscrolled.
inline wxRect RectInParent(wxWindow* c)
{
    wxRect r(c->GetPosition(), c->GetSize());
    // GTK gives a book's pages positions in the coordinates of the window that draws the book
    // (the dialog), not of the book: their place in the book is taken from the screen.
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(c->GetParent())) {
        r.SetPosition(c->GetScreenPosition() - book->ClientToScreen(wxPoint(0, 0)));
        return r;
    }
    if (auto* sw = dynamic_cast<wxScrollHelperBase*>(c->GetParent()))
        r.SetPosition(sw->CalcUnscrolledPosition(r.GetPosition()));
    return r;
}

// The area a parent shows its children in: its client area, or the whole scrolled area.
inline wxRect ChildArea(wxWindow* parent)
{
    wxSize size = parent->GetClientSize();
    if (dynamic_cast<wxScrollHelperBase*>(parent)) {
        const wxSize virt = parent->GetVirtualSize();
        size.x = std::max(size.x, virt.x);
        size.y = std::max(size.y, virt.y);
    }
    return wxRect(wxPoint(0, 0), size);
}

// Windows that show more of their content by scrolling or by growing: never "cut".
inline bool GrowsOrScrolls(wxWindow* c)
{
    return dynamic_cast<wxTextCtrl*>(c) || dynamic_cast<wxListBox*>(c) || dynamic_cast<wxListCtrl*>(c)
        || dynamic_cast<wxTreeCtrl*>(c) || dynamic_cast<wxGrid*>(c) || dynamic_cast<wxScrollHelperBase*>(c)
        || dynamic_cast<wxBookCtrlBase*>(c) || dynamic_cast<wxStaticBox*>(c)
        || (dynamic_cast<wxStaticText*>(c) && c->HasFlag(wxST_ELLIPSIZE_END | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_START))
        || !dynamic_cast<wxControl*>(c);
}

// A window whose children are the form's controls (a panel, a scrolled form, a group box, a
// book); a control's own inner windows (a grid's, a list's) are its business.
inline bool IsContainer(wxWindow* c)
{
    if (dynamic_cast<wxTopLevelWindow*>(c) || dynamic_cast<wxGrid*>(c))
        return false;
    return !dynamic_cast<wxControl*>(c) || dynamic_cast<wxStaticBox*>(c) || dynamic_cast<wxBookCtrlBase*>(c);
}

// Every window a sizer places, through nested sizers.
inline void SizerWindows(wxSizer* s, std::vector<wxWindow*>& out)
{
    for (wxSizerItem* item : s->GetChildren()) {
        if (item->IsWindow() && item->IsShown())
            out.push_back(item->GetWindow());
        else if (item->IsSizer())
            SizerWindows(item->GetSizer(), out);
    }
}

// Every group box's sizer in a window's sizers (the window's own, its children's).
inline void CheckGroupFrames(wxSizer* s, std::vector<std::string>& faults)
{
    if (auto* box = dynamic_cast<wxStaticBoxSizer*>(s)) {
        wxStaticBox* frame = box->GetStaticBox();
        if (frame && frame->IsShown()) {
            std::vector<wxWindow*> inside;
            SizerWindows(box, inside);
            const wxRect fr = frame->GetScreenRect();
            for (wxWindow* w : inside)
                if (w->IsShownOnScreen() && w->GetSize().x > 0 && w->GetSize().y > 0 && !fr.Contains(w->GetScreenRect()))
                    faults.push_back(DescribeWindow(w) + " lies outside its group " + DescribeWindow(frame));
        }
    }
    for (wxSizerItem* item : s->GetChildren())
        if (item->IsSizer())
            CheckGroupFrames(item->GetSizer(), faults);
}

// The faults of a window's children, and of theirs.
inline void CheckChildren(wxWindow* parent, std::vector<std::string>& faults)
{
    const std::vector<wxWindow*> kids = ShownChildren(parent);
    const wxRect area = ChildArea(parent);
    std::vector<wxRect> rects;
    for (wxWindow* c : kids)
        rects.push_back(RectInParent(c));
    for (size_t i = 0; i < kids.size(); ++i) {
        wxWindow* c = kids[i];
        const wxRect& r = rects[i];
        if (const int bar = ScrollBarLength(c); bar > 0 && r.height < bar)
            faults.push_back(DescribeWindow(c) + " is lower (" + std::to_string(r.height) + " px) than its scroll bar ("
                             + std::to_string(bar) + " px)");
        if (r.width > 0 && r.height > 0 && !area.Contains(r))
            faults.push_back(DescribeWindow(c) + " lies outside " + DescribeWindow(parent) + " (" + std::to_string(r.x) + ","
                             + std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height) + " in "
                             + std::to_string(area.width) + "x" + std::to_string(area.height) + ")");
        if (!GrowsOrScrolls(c)) {
            const wxSize best = c->GetBestSize();
            if (c->GetSize().x < best.x || c->GetSize().y < best.y)
                faults.push_back(DescribeWindow(c) + " is cut (" + std::to_string(c->GetSize().x) + "x"
                                 + std::to_string(c->GetSize().y) + " < " + std::to_string(best.x) + "x"
                                 + std::to_string(best.y) + ")");
        }
        for (size_t j = 0; j < i; ++j) {
            if (!rects[j].Intersects(r))
                continue;
            // A group box drawn around siblings placed inside it (its sizer's windows) is its frame.
            auto* boxI = dynamic_cast<wxStaticBox*>(c);
            auto* boxJ = dynamic_cast<wxStaticBox*>(kids[j]);
            if ((boxI && !boxJ && r.Contains(rects[j])) || (boxJ && !boxI && rects[j].Contains(r)))
                continue;
            faults.push_back(DescribeWindow(kids[j]) + " overlaps " + DescribeWindow(c));
        }
        if (IsContainer(c) && !c->GetChildren().empty())
            CheckChildren(c, faults);
        if (c->GetSizer())
            CheckGroupFrames(c->GetSizer(), faults);
    }
}

// Every fault of a top-level window's layout; empty when it is laid out well.
inline std::vector<std::string> LayoutFaults(wxWindow* top)
{
    std::vector<std::string> faults;
    const int n = wxDisplay::GetFromWindow(top);
    const wxRect screen = wxDisplay(n == wxNOT_FOUND ? 0u : static_cast<unsigned>(n)).GetClientArea();
    const wxRect r = top->GetScreenRect();
    if (!screen.Contains(r))
        faults.push_back("the window (" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width)
                         + "x" + std::to_string(r.height) + ") does not fit the screen (" + std::to_string(screen.width)
                         + "x" + std::to_string(screen.height) + ")");
    CheckChildren(top, faults);
    if (top->GetSizer())
        CheckGroupFrames(top->GetSizer(), faults);
    return faults;
}

} // namespace tktest
