#pragma once
// missionscan's second phase: ai_script.txt copied to ai_merged.txt with the quest code of each
// class put in.
#include "quest_records.h"

// Runs the merge phase on the quest records the quest phase filed, whatever that phase's
// outcome, and prints its report. False when it failed: ai_script.txt unreadable, an output
// file that cannot be written, or a syntax error in the AI script.
bool RunQuestMerge(const CQuestHandlers& handlers = g_questHandlers);
