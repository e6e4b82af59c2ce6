#pragma once
// TTrainingCondition: one test that completes a practice step, as the steps file
// writes it ("throttle above 40", "fired 3", "key Space"): a test of the battle's state
// after a tick, or of the tick's keys. The conditions are few and each says one thing
// a player does or sees.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TConditionKind : uint8_t {
  Key,            // "key NAME": the key went down in this tick (Value: its virtual-key code)
  ThrottleAbove,  // "throttle above N" percent
  ThrottleBelow,  // "throttle below N"
  SpeedAbove,     // "speed above N" km/h
  SpeedBelow,     // "speed below N"
  Turned,         // "turned N": degrees away from the heading the step began with
  DepthBelow,     // "depth below N": y below N metres (the console's Depth, negative)
  DepthAbove,     // "depth above N"
  Pinged,         // "pinged": the own boat pinged
  Contact,        // "contact": the target shows as a contact
  Estimate,       // "estimate": the analysis' estimate shows (tracking, no contact)
  AnalysisOff,    // "analysis off": the analysis is cleared
  Selected,       // "selected N": weapon kind N is selected
  TubeReady,      // "tube ready [N]": a tube is ready (Value: its kind, 0 any)
  Fired,          // "fired N": a weapon of kind N left a tube
  Armed,          // "armed N": a weapon of kind N fired in this step can explode now
  Steered,        // "steered N": a wire-guided torpedo of this step turned N degrees
  Lured,          // "lured": a torpedo of another boat chases an own decoy or jammer
  Hit,            // "hit": a blast shook the target
};

struct TTrainingCondition {
  TConditionKind Kind = TConditionKind::Key;
  int32_t Value = 0;

  bool operator==(const TTrainingCondition&) const = default;
};

// Reads a condition ("throttle above 40"); words are compared without regard to case.
// Nothing, with the reason in `reason`, for a condition it does not know or whose
// figure it cannot read.
std::optional<TTrainingCondition> ParseTrainingCondition(std::string_view text,
                                                         std::string& reason);

// The virtual-key code of a key name ("Space", "Enter", "T", "F1", "Left", "PageDown"),
// compared without regard to case; 0 for a name it does not know.
int TrainingKeyCode(std::string_view name);

// The condition as the steps file writes it.
std::string DescribeCondition(const TTrainingCondition& condition);
