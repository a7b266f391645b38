#pragma once
// The parameter forms' FormLoading flag: set while the form fills its controls, so that the change
// handlers which must not run during the load can return early. Qt has no "loading" notion: the
// handlers run on every programmatic change as on a user's, and test this flag themselves.
//
//   FormLoading FormLoading;                     // member of the form
//   { FormLoadingScope scope(FormLoading); ... } // set for the block, cleared after
//   if (FormLoading) return;                     // in a change handler
namespace tesk {

class FormLoading {
 public:
  explicit operator bool() const { return on_; }
  void set(bool on) { on_ = on; }

 private:
  bool on_ = false;
};

class FormLoadingScope {
 public:
  explicit FormLoadingScope(FormLoading& flag) : flag_(flag), was_(static_cast<bool>(flag)) {
    flag_.set(true);
  }
  ~FormLoadingScope() { flag_.set(was_); }
  FormLoadingScope(const FormLoadingScope&) = delete;
  FormLoadingScope& operator=(const FormLoadingScope&) = delete;

 private:
  FormLoading& flag_;
  bool was_;
};

}  // namespace tesk
