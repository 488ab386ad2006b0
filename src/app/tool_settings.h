// SPDX-License-Identifier: MIT
// The tool's own settings (filt_cfg.ini, section [General]) and the host and plugin paths
// derived from them and from the environment.
#pragma once

#include <string>

// `Plugin` with its default "filter.dll".
std::string ReadPluginSetting(const std::string& settingsFile);
void WritePluginSetting(const std::string& settingsFile, const std::string& value);
// `SubstTCPathIfEmpty`, empty when absent.
std::string ReadHostSetting(const std::string& settingsFile);
void WriteHostSetting(const std::string& settingsFile, const std::string& value);

// A `Plugin` value without a folder part (no '\', '/' or ':') and without '%' lies in the
// program folder; the result has its environment references expanded.
std::string ResolvePluginPath(const std::string& value, const std::string& programFolder);
// Appends a folder delimiter when the text is not empty and does not end in one. The
// delimiter follows the text's own style: '/' for a path that uses only '/', else '\'.
std::string WithTrailingDelimiter(const std::string& path);
// The value of LSCFGTCC for a host path: expanded, with a trailing delimiter.
std::string HostVariableValue(const std::string& hostPath);
