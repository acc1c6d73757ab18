// Entry, exit and update order of the characters' state machine, and its same-frame rules.
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/StateMachine.h"

namespace holdout::testing {
namespace {

using Lines = std::vector<std::string>;

// Records what a state machine does as an ordered list of lines and compares whole lists, so a
// missing, extra or misplaced hook call fails a test. Each state hook writes its label and hook
// name, and the machine's change event adds a line of its own. The fixture points the shared
// gJournal at its journal before any state exists and leaves the character inactive until a test
// activates it.
struct Journal {
    Lines lines;
    // Hands over the lines and leaves the list empty, so a comparison sees only what happened
    // since the last call; tests also call it just to drop the start-up lines.
    Lines Take() { return std::exchange(lines, {}); }
};
Journal* gJournal = nullptr;

struct TestState : State {
    std::string label;
    std::function<void()> onEnter;
    void Note(const char* what) { gJournal->lines.push_back(label + "." + what); }
    void OnInit() override { Note("init"); }
    void OnEnter() override {
        // The line is written before the action runs, so a change made inside the action is listed
        // after this state's enter.
        Note("enter");
        if (onEnter) onEnter();
    }
    void OnUpdate() override { Note("update"); }
    void OnExit() override { Note("exit"); }
};

struct TestMachine : StateMachine<TestState> {};

class StateMachineTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        gJournal = &journal;
        Open();
        // Built inactive so the authored fields are in place before the creation steps run.
        character = scene().CreateNode("Character");
        character->SetActive(false);
        machine = character->AddComponent<TestMachine>();
        a = character->AddComponent<TestState>();
        b = character->AddComponent<TestState>();
        a->label = "A";
        b->label = "B";
        machine->initialState = Ref<TestState>(a);
        machine->StateChangedEvent.Add([this] { journal.lines.push_back("changed"); });
    }
    void TearDown() override {
        // The base tear-down comes first so that a state hook it may run still finds a journal
        // through gJournal.
        CoreTest::TearDown();
        gJournal = nullptr;
    }
    Journal journal;
    Node* character = nullptr;
    TestMachine* machine = nullptr;
    TestState* a = nullptr;
    TestState* b = nullptr;
};

TEST_F(StateMachineTest, TheInitialStateIsCurrentFromCreationButEnteredOnlyBeforeTheFirstFrame) {
    character->SetActive(true);
    EXPECT_EQ(machine->CurrentState(), a);
    EXPECT_TRUE(journal.Take().empty());
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"A.init", "A.enter", "A.update"}));
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"A.update"}));
}

TEST_F(StateMachineTest, AChangeDuringCreationIsFollowedByTheInitialStatesEntryBeforeTheFirstFrame) {
    auto* requester = character->AddComponent<Hook>();
    // The hook runs inside SetActive, when A is already current but not yet entered, which is why
    // A.exit comes with no A.enter before it.
    requester->onCreate = [this] { machine->ChangeState(b); };
    character->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"A.exit", "B.init", "B.enter", "changed"}));
    Step();
    // The authored initial state is entered, but the current state stays the one changed to.
    EXPECT_EQ(journal.Take(), (Lines{"A.init", "A.enter", "B.update"}));
    EXPECT_EQ(machine->CurrentState(), b);
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateExitsAndReentersItWithoutInitialisingAgain) {
    character->SetActive(true);
    Step();
    journal.Take();
    machine->ChangeState(a);
    EXPECT_EQ(journal.Take(), (Lines{"A.exit", "A.enter", "changed"}));
    EXPECT_EQ(machine->CurrentState(), a);
}

TEST_F(StateMachineTest, AFirstEntryThroughChangeStateInitialisesRightBeforeEnteringAndNotifiesLast) {
    character->SetActive(true);
    Step();
    journal.Take();
    machine->ChangeState(b);
    EXPECT_EQ(journal.Take(), (Lines{"A.exit", "B.init", "B.enter", "changed"}));
    // Both states have been initialised by now, so these two changes list no init.
    machine->ChangeState(a);
    machine->ChangeState(b);
    EXPECT_EQ(journal.Take(), (Lines{"B.exit", "A.enter", "changed", "A.exit", "B.enter", "changed"}));
}

TEST_F(StateMachineTest, AChangeFromAnEntryActionCompletesBeforeTheOuterCallReturns) {
    character->SetActive(true);
    Step();
    journal.Take();
    // B.exit in the list shows that B was already current when its entry ran; were it made current
    // only afterwards, the outer call would overwrite the inner change to A.
    b->onEnter = [this] { machine->ChangeState(a); };
    machine->ChangeState(b);
    // The inner change runs to its end inside B's entry; the outer notification comes after it.
    EXPECT_EQ(journal.Take(),
              (Lines{"A.exit", "B.init", "B.enter", "B.exit", "A.enter", "changed", "changed"}));
    EXPECT_EQ(machine->CurrentState(), a);
}

TEST_F(StateMachineTest, SetInitialStateRunsNoHookAndOnlyChangesWhichStateUpdates) {
    character->SetActive(true);
    Step();
    journal.Take();
    // Only the current state is switched: A gets no exit, and B gets updates without having been
    // initialised.
    machine->SetInitialState(b);
    EXPECT_TRUE(journal.Take().empty());
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"B.update"}));
    EXPECT_FALSE(b->m_inited);
}

TEST_F(StateMachineTest, ADestroyedCurrentStateIsNotExitedButTheNewStateIsEntered) {
    character->SetActive(true);
    Step();
    journal.Take();
    Destroy(a);
    machine->ChangeState(b);
    EXPECT_EQ(journal.Take(), (Lines{"B.init", "B.enter", "changed"}));
}

TEST_F(StateMachineTest, ADisabledMachineStopsUpdatingWithoutLeavingItsState) {
    character->SetActive(true);
    Step();
    journal.Take();
    machine->SetEnabled(false);
    Step(3);
    EXPECT_TRUE(journal.Take().empty());
    machine->SetEnabled(true);
    Step();
    // A lone update shows that enabling resumes A without a second enter.
    EXPECT_EQ(journal.Take(), (Lines{"A.update"}));
}

}  // namespace
}  // namespace holdout::testing
