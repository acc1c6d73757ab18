// What the tree compiler asks of whoever holds the templates (the asset database): a template by
// key, compiled on first use so that an instance of an instance resolves, and the project's
// layers. The compiler sees only this, so it does not reach back into the database.
#pragma once

#include <string>
#include <string_view>

namespace holdout {

class Template;

class TemplateSource {
public:
    /// A template for a reference, or null with `problem`. `forInstance`: its tree is needed now,
    /// so one still being compiled is a template that contains itself.
    virtual Template* ResolveTemplate(const std::string& key, std::string& problem, bool forInstance) = 0;
    /// The index of the layer the project names so, or -1.
    virtual int LayerIndex(std::string_view name) const = 0;

protected:
    ~TemplateSource() = default;
};

}  // namespace holdout
