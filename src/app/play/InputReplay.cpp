/*
 * Records the input, phone, screen and clock of a run frame by frame, and plays them back. Both
 * classes put their own clock and queue observer in place of the platform's while they live, and
 * restore the former ones when they go. The recorder gathers events as they are queued and hands
 * them to the next frame; the player queues a frame's events again and turns others away. Call
 * BeginFrame before each engine step on either side. Phone, screen and clock are stored only when
 * they change, so a player has to take the frames in order.
 */
#include "app/play/InputReplay.h"

#include <chrono>
#include <utility>

#include "platform/input/Screen.h"

namespace app {

namespace {

using Kind = platform::QueuedInput::Kind;

// count() is in LocalTime's own unit, so this and FromMilliseconds are inverses as long as that
// unit is the millisecond.
int64_t Milliseconds(platform::LocalTime time) { return time.time_since_epoch().count(); }
platform::LocalTime FromMilliseconds(int64_t ms) {
    return platform::LocalTime{std::chrono::milliseconds{ms}};
}

ScreenSize CurrentScreen() { return {platform::Screen::Width(), platform::Screen::Height()}; }

// Passes on just what each kind carries: a cancel has no position, a hover no finger, and the end
// of a hover neither.
void Queue(const platform::QueuedInput& input) {
    switch (input.kind) {
        case Kind::Press:
            platform::Input::QueuePress(input.fingerId, input.position);
            break;
        case Kind::Move:
            platform::Input::QueueMove(input.fingerId, input.position);
            break;
        case Kind::Release:
            platform::Input::QueueRelease(input.fingerId, input.position);
            break;
        case Kind::Cancel:
            platform::Input::QueueCancel(input.fingerId);
            break;
        case Kind::Hover:
            platform::Input::QueueHover(input.position);
            break;
        case Kind::HoverEnd:
            platform::Input::QueueHoverEnd();
            break;
    }
}

}  // namespace

RecordedPhone PhoneOf(const backends::arsim::SimulatedARWorld& world) {
    return {world.PhonePosition(), world.PhoneYaw(), world.PhonePitch()};
}

void SetPhone(backends::arsim::SimulatedARWorld& world, const RecordedPhone& phone) {
    world.SetPhonePose(phone.position, phone.yaw, phone.pitch);
}

// ---- InputRecorder

struct InputRecorder::State {
    Recording recording;
    // Points into recording.frames once frames run. Growing that vector can move its elements, so
    // BeginFrame sets this anew after each append.
    RecordedFrame* frame = nullptr;              // the frame running: recording.start before frame 1
    std::vector<platform::QueuedInput> pending;  // queued since the last BeginFrame
    RecordedPhone phone;                         // as last noted
    ScreenSize screen;                           // as last noted
    std::optional<int64_t> clockNoted;           // the time last written down
    platform::Clock* realClock = nullptr;        // the clock installed before; read once a frame
    FrameClock clock;
    platform::InputQueueObserver previousObserver;

    // The frame running ends: the clock goes into it if the game read it.
    void CloseFrame() {
        // A frame in which the game never asked for the time gets no clock entry.
        if (!clock.TakeRead()) return;
        const int64_t now = Milliseconds(clock.Now());
        clock.TakeRead();  // that read was ours
        // Written only when it differs from the last time noted: reads at 1000, 1000 and 1016 ms
        // store 1000, nothing and 1016. The first read is always stored, as clockNoted starts
        // empty.
        if (clockNoted != now) frame->clock = now;
        clockNoted = now;
    }

    // Keeps what the queue keeps: consecutive moves of one finger (and hovers) as the last.
    bool Observe(const platform::QueuedInput& input) {
        // Just the last pending event is compared. Two moves of finger 0 in a row become one at
        // the later position, but a press between them keeps both.
        if ((input.kind == Kind::Move || input.kind == Kind::Hover) && !pending.empty() &&
            pending.back().kind == input.kind && pending.back().fingerId == input.fingerId) {
            pending.back().position = input.position;
        } else {
            pending.push_back(input);
        }
        // True lets the event through to the game; recording only watches.
        return true;
    }
};

InputRecorder::InputRecorder(RecordingHeader header, const RecordedPhone& phone)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    // Replaces whatever screen size the caller put in the header with the real one.
    header.screen = CurrentScreen();
    s.recording.header = std::move(header);
    s.recording.start.phone = phone;
    s.frame = &s.recording.start;
    s.phone = phone;
    s.screen = s.recording.header.screen;
    // Fetched before SetClock, or the recorder's clock would be taken for the real one. It also
    // gets a time first, so reads during the scene's load have a value.
    s.realClock = &platform::GetClock();
    s.clock.Set(s.realClock->Now());
    platform::SetClock(&s.clock);
    s.previousObserver = platform::Input::SetQueueObserver(
        [&s](const platform::QueuedInput& input) { return s.Observe(input); });
}

InputRecorder::~InputRecorder() {
    platform::Input::SetQueueObserver(std::move(state_->previousObserver));
    platform::SetClock(state_->realClock);
}

void InputRecorder::BeginFrame(float seconds, const RecordedPhone& phone) {
    State& s = *state_;
    // Has to come before the append: it writes through s.frame into the frame that is ending, a
    // pointer the append may invalidate.
    s.CloseFrame();
    RecordedFrame& frame = s.recording.frames.emplace_back();
    s.frame = &frame;
    frame.number = static_cast<int64_t>(s.recording.frames.size());
    frame.seconds = seconds;
    // The new frame's list is empty, so the swap also clears the pending events for the next
    // frame.
    frame.inputs.swap(s.pending);
    if (phone != s.phone) frame.phone = phone;
    s.phone = phone;
    if (const ScreenSize screen = CurrentScreen(); screen != s.screen) frame.screen = screen;
    s.screen = CurrentScreen();
    // The clock is set once here, so each read within a frame sees the same time, and one number
    // is enough to replay it.
    s.clock.Set(s.realClock->Now());
}

int64_t InputRecorder::Frames() const { return static_cast<int64_t>(state_->recording.frames.size()); }

Recording InputRecorder::Finish(uint64_t digest) {
    State& s = *state_;
    // No further BeginFrame follows the last frame, so its clock read is stored here. The
    // recording is returned as a copy.
    s.CloseFrame();
    s.recording.digest = digest;
    return s.recording;
}

// ---- InputPlayer

struct InputPlayer::State {
    // Not owned: the recording must outlive the player, and frames returned by BeginFrame refer
    // into it.
    const Recording* recording = nullptr;
    size_t next = 0;       // index of the next frame to play
    ScreenSize screen;     // as the recording has it now
    bool queuing = false;  // our own events pass the observer
    platform::Clock* previousClock = nullptr;
    FrameClock clock;
    platform::InputQueueObserver previousObserver;
};

InputPlayer::InputPlayer(const Recording& recording) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.recording = &recording;
    s.screen = recording.header.screen;
    platform::Screen::SetSize(s.screen.width, s.screen.height);
    // A fixed clock stands where the seed put it until the recording says what was read.
    if (recording.header.seed) s.clock.Set(SeededTime(*recording.header.seed));
    // Comes after the seed, so a time that was really read during the load wins over it.
    if (recording.start.clock) s.clock.Set(FromMilliseconds(*recording.start.clock));
    s.previousClock = &platform::GetClock();
    platform::SetClock(&s.clock);
    // Live input is refused while a replay runs, since queuing is true only during BeginFrame's
    // own loop.
    s.previousObserver =
        platform::Input::SetQueueObserver([&s](const platform::QueuedInput&) { return s.queuing; });
}

InputPlayer::~InputPlayer() {
    platform::Input::SetQueueObserver(std::move(state_->previousObserver));
    platform::SetClock(state_->previousClock);
}

const RecordingHeader& InputPlayer::Header() const { return state_->recording->header; }
const std::optional<RecordedPhone>& InputPlayer::StartPhone() const { return state_->recording->start.phone; }
// True from the start for a recording without frames.
bool InputPlayer::Done() const { return state_->next >= state_->recording->frames.size(); }
int64_t InputPlayer::FramesPlayed() const { return static_cast<int64_t>(state_->next); }

const RecordedFrame& InputPlayer::BeginFrame() {
    State& s = *state_;
    // Ask Done() first: past the last frame, at() throws std::out_of_range.
    const RecordedFrame& frame = s.recording->frames.at(s.next++);
    s.queuing = true;
    for (const platform::QueuedInput& input : frame.inputs) Queue(input);
    s.queuing = false;
    if (frame.screen) s.screen = *frame.screen;
    // Set in every frame, not just on a change, so a size altered in between falls back to the
    // recorded one.
    platform::Screen::SetSize(s.screen.width, s.screen.height);
    // Without an entry the clock keeps its earlier time, matching the recorder, which leaves out
    // unchanged values.
    if (frame.clock) s.clock.Set(FromMilliseconds(*frame.clock));
    return frame;
}

}  // namespace app
