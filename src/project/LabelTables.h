#pragma once
// Label texts of the reports, the input-data report and the graph windows.
// Every table is indexed from 0 in the order listed; an index outside a table
// gives empty text, so a stray value in a file never reaches past a table.

#include <string>
#include <vector>

namespace tesk {

class LabelTable {
 public:
  LabelTable(std::initializer_list<const char*> entries);
  // Entry i, or empty text when i is outside 0..size()-1.
  const std::string& operator()(int i) const;
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  std::vector<std::string> entries_;
};

struct LabelTables {
  LabelTable LoadingConditionName;  // by LoadingCondition 0..3
  LabelTable BarrierName;           // side 1..2 at 0..1
  LabelTable RemnantName;
  LabelTable SideName;
  LabelTable StageName;    // 0 development, 1 retreat
  LabelTable BleederNote;  // side gob 1..2 at 0..1
  LabelTable RowLetter;
  LabelTable SideGobNote;  // (2 x stage - 1 with one side gob, 2 x stage with two) - 1
  LabelTable OrdinalName;
  LabelTable NoYes;               // 0 no, 1 yes
  LabelTable LayoutName;          // by PrevMining 0..1
  LabelTable VerticalName;        // by Vertical 0..1
  LabelTable MiningRelationName;  // overmining, undermining
  LabelTable FenuStageName;       // longwall loading stages in order
  LabelTable CMRRRegionName;      // by CMRRRegion 0..5
};

const LabelTables& Labels();

}  // namespace tesk
