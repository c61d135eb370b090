#include "platform/runtime/stage.hpp"

#include <gtest/gtest.h>
#include <string>

namespace plectaro::runtime {
namespace {

// root
//   row1 (x 10, y 100)
//     E1Ffb, E2Ffb, caption
//   row2 (x 10, y 200)
//     E1Ffc, caption
//     group
//       E1Ffb (a second node of that name, deeper and later)
class Tree : public ::testing::Test {
protected:
    Tree() {
        row1 = &root.add<Node>("row1");
        row1->x = 10;
        row1->y = 100;
        first = &row1->add<Node>("E1Ffb");
        first->x = 5;
        row1->add<Node>("E2Ffb");
        row1->add<Node>("caption");
        Node& row2 = root.add<Node>("row2");
        row2.x = 10;
        row2.y = 200;
        row2.add<Node>("E1Ffc");
        row2.add<Node>("caption");
        deeper = &row2.add<Node>("group").add<Node>("E1Ffb");
    }

    Node root{"root"};
    Node* row1;
    Node* first;
    Node* deeper;
};

TEST_F(Tree, FindSearchesDepthFirstInChildOrder) {
    struct Case {
        const char* name;
        const char* parent; // of the node expected; "" when none
    };
    const Case cases[] = {
        {"E1Ffb", "row1"},   // the first of two in depth-first order
        {"E2Ffb", "row1"},   // differs from E1Ffb in one letter near the start
        {"E1Ffc", "row2"},   // differs from E1Ffb in the last letter
        {"group", "row2"},   // a node with children of its own
        {"caption", "row1"}, // the first of two, in the first row
        {"A1Ffb", ""},       // differs from E1Ffb in the first letter only
        {"E1Ff", ""},        // a prefix is not a name
        {"E1Ffbb", ""},      // nor is a longer name
        {"root", ""},        // a node does not find itself
        {"", ""},            // nothing has no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* found = root.find(c.name);
        if (*c.parent == '\0') {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->name, c.name);
            EXPECT_EQ(found->parent()->name, c.parent);
        }
    }
    EXPECT_EQ(root.find("E1Ffb"), first);
    EXPECT_EQ(root.child("row2")->find("E1Ffb"), deeper);
}

TEST_F(Tree, ChildLooksOnlyOneLevelDown) {
    EXPECT_EQ(root.child("row1"), row1);
    EXPECT_EQ(root.child("E1Ffb"), nullptr);
    EXPECT_EQ(row1->child("E1Ffb"), first);
    EXPECT_EQ(row1->child("E1Ffc"), nullptr);
}

TEST_F(Tree, ARenamedNodeIsFoundUnderItsNewName) {
    first->name = "open";
    EXPECT_EQ(root.find("open"), first);
    EXPECT_EQ(root.find("E1Ffb"), deeper);
}

TEST_F(Tree, RemovingAChildHandsItBackDetached) {
    std::unique_ptr<Node> taken = row1->removeChild(*first);
    ASSERT_EQ(taken.get(), first);
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_EQ(row1->children().size(), 2u);
    EXPECT_EQ(row1->removeChild(*first), nullptr); // no longer its child
    Node& again = root.addChild(std::move(taken));
    EXPECT_EQ(again.parent(), &root);
    EXPECT_EQ(root.children().back().get(), first);
}

TEST_F(Tree, PositionsAddUpAlongTheParents) {
    Point p = first->stagePosition();
    EXPECT_EQ(p.x, 15);
    EXPECT_EQ(p.y, 100);
    Point q = deeper->stagePosition();
    EXPECT_EQ(q.x, 10);
    EXPECT_EQ(q.y, 200);
}

TEST_F(Tree, AHiddenAncestorHidesTheNodeOnStage) {
    EXPECT_TRUE(first->visibleOnStage());
    row1->visible = false;
    EXPECT_FALSE(first->visibleOnStage());
    EXPECT_TRUE(deeper->visibleOnStage());
}

TEST(NodeStage, ANodeKnowsItsStageOnlyWhileAttached) {
    Stage stage;
    Node& layer = stage.screens().add<Node>("layer");
    Node& button = layer.add<Node>("button");
    EXPECT_EQ(button.stage(), &stage);
    std::unique_ptr<Node> off = stage.screens().removeChild(layer);
    EXPECT_EQ(button.stage(), nullptr);
    Node loose("loose");
    EXPECT_EQ(loose.stage(), nullptr);
}

} // namespace
} // namespace plectaro::runtime
