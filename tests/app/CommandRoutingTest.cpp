// Command routing along view, document, frame and application, with update handlers.
#include "platform/base/CmdTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Target : plat::CCmdTarget {
    explicit Target(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Handle(UINT id)
    {
        // The handler captures this, so a Target must stay at its address for as long as commands
        // are routed to it.
        OnCommand(id, [this, id] { log->push_back(name + ":" + std::to_string(id)); });
    }
    void Rule(UINT id, bool on)
    {
        OnUpdate(id, [on](plat::CCmdUI* ui) { ui->Enable(on ? TRUE : FALSE); });
    }
    void HandleRange(UINT a, UINT b)
    {
        // The handler receives the actual id, not the range bounds: 32615 within 32611 to 32630 is
        // logged as "frame:r32615".
        OnCommandRange(a, b, [this](UINT id) { log->push_back(name + ":r" + std::to_string(id)); });
    }
    std::string name;
    std::vector<std::string>* log;
};

TEST(CommandRouting, FirstTargetWithAHandlerTakesTheCommand)
{
    std::vector<std::string> log;
    Target view("view", &log), doc("doc", &log), frame("frame", &log), app("app", &log);
    doc.Handle(57603);
    frame.Handle(57603);
    app.Handle(32795);
    frame.HandleRange(32611, 32630);
    // The view has no handler and is passed over; the document takes the command, so the frame's
    // handler for the same id adds no entry.
    EXPECT_TRUE(plat::CCmdTarget::RouteCommand({&view, &doc, &frame, &app}, 57603));
    // A null link is skipped, so a chain without a view still reaches the application.
    EXPECT_TRUE(plat::CCmdTarget::RouteCommand({nullptr, &doc, &frame, &app}, 32795));
    EXPECT_TRUE(plat::CCmdTarget::RouteCommand({&view, &doc, &frame, &app}, 32615));
    EXPECT_FALSE(plat::CCmdTarget::RouteCommand({&view, &doc, &frame, &app}, 40000));
    EXPECT_EQ(log, (std::vector<std::string>{"doc:57603", "app:32795", "frame:r32615"}));
}

TEST(CommandRouting, UpdateRulesDecideWhetherACommandRuns)
{
    std::vector<std::string> log;
    Target doc("doc", &log), frame("frame", &log);
    doc.Handle(57603);
    frame.Rule(57603, false); // the frame's rule: disabled in the file checker
    EXPECT_FALSE(plat::CCmdTarget::RouteUpdate({&doc, &frame}, 57603).m_enabled);
    // Routing consults the update rule first: the frame's rule blocks the command although the
    // document, earlier in the chain, has a handler.
    EXPECT_FALSE(plat::CCmdTarget::RouteCommand({&doc, &frame}, 57603));
    EXPECT_TRUE(log.empty());

    // An item without an update handler is enabled exactly when someone handles it.
    frame.Handle(33000);
    EXPECT_TRUE(plat::CCmdTarget::RouteUpdate({&doc, &frame}, 33000).m_enabled);
    EXPECT_FALSE(plat::CCmdTarget::RouteUpdate({&doc, &frame}, 33001).m_enabled);

    // A rule that enables an item nobody carries out cannot make it an enabled no-op.
    frame.Rule(33002, true);
    EXPECT_FALSE(plat::CCmdTarget::RouteUpdate({&doc, &frame}, 33002).m_enabled);
    EXPECT_FALSE(plat::CCmdTarget::RouteCommand({&doc, &frame}, 33002));
    // With a handler present, the enabling rule registered above takes effect.
    doc.Handle(33002);
    EXPECT_TRUE(plat::CCmdTarget::RouteUpdate({&doc, &frame}, 33002).m_enabled);
    // A second rule for the same id on the same target wins over the earlier one.
    frame.Rule(33002, false);
    EXPECT_FALSE(plat::CCmdTarget::RouteUpdate({&doc, &frame}, 33002).m_enabled);
}

} // namespace
