#pragma once

#include <algorithm>
#include <vector>

// The open objects of one class, in the order they were made: each adds
// itself when made and forgets itself when it goes.
template <class T>
std::vector<T*>& OpenInstances()
{
    static std::vector<T*> instances;
    return instances;
}

template <class T>
void ForgetOpenInstance(T* instance)
{
    std::vector<T*>& instances = OpenInstances<T>();
    instances.erase(std::remove(instances.begin(), instances.end(), instance), instances.end());
}
